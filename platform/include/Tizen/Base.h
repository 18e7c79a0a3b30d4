#pragma once
// Tizen::Base: the text type, numbers, buffers, dates, results and logging,
// with the collection, utility and runtime namespaces.
#include <Tizen/Base/Boolean.h>
#include <Tizen/Base/ByteBuffer.h>
#include <Tizen/Base/Character.h>
#include <Tizen/Base/Collection.h>
#include <Tizen/Base/DateTime.h>
#include <Tizen/Base/Double.h>
#include <Tizen/Base/Float.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Base/Long.h>
#include <Tizen/Base/LongLong.h>
#include <Tizen/Base/Object.h>
#include <Tizen/Base/Result.h>
#include <Tizen/Base/Runtime.h>
#include <Tizen/Base/Short.h>
#include <Tizen/Base/String.h>
#include <Tizen/Base/TimeSpan.h>
#include <Tizen/Base/Utility.h>
