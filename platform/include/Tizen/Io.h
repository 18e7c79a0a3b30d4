#pragma once
// Tizen::Io: files, folders and registry files on the device; message ports between apps.
#include <Tizen/Io/DirEntry.h>
#include <Tizen/Io/DirEnumerator.h>
#include <Tizen/Io/Directory.h>
#include <Tizen/Io/File.h>
#include <Tizen/Io/FileAttributes.h>
#include <Tizen/Io/FileSeekPosition.h>
#include <Tizen/Io/IMessagePortListener.h>
#include <Tizen/Io/LocalMessagePort.h>
#include <Tizen/Io/MessagePortManager.h>
#include <Tizen/Io/Registry.h>
#include <Tizen/Io/RemoteMessagePort.h>
