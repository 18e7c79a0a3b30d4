#pragma once
// Tizen::Base::Collection: lists, maps and their enumerators.
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/Deleter.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/ICollection.h>
#include <Tizen/Base/Collection/IEnumerator.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>
#include <Tizen/Base/Collection/LinkedList.h>
#include <Tizen/Base/Collection/MapEntry.h>
