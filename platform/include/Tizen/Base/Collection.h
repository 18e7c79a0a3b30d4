#pragma once
// Tizen::Base::Collection: lists, maps and their enumerators (Object-pointer
// collections and the typed ...T templates).
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Collection/ArrayListT.h>
#include <Tizen/Base/Collection/Deleter.h>
#include <Tizen/Base/Collection/HashMap.h>
#include <Tizen/Base/Collection/HashMapT.h>
#include <Tizen/Base/Collection/ICollection.h>
#include <Tizen/Base/Collection/ICollectionT.h>
#include <Tizen/Base/Collection/IEnumerator.h>
#include <Tizen/Base/Collection/IEnumeratorT.h>
#include <Tizen/Base/Collection/IList.h>
#include <Tizen/Base/Collection/IListT.h>
#include <Tizen/Base/Collection/IMap.h>
#include <Tizen/Base/Collection/IMapEnumerator.h>
#include <Tizen/Base/Collection/IMapEnumeratorT.h>
#include <Tizen/Base/Collection/IMapT.h>
#include <Tizen/Base/Collection/LinkedList.h>
#include <Tizen/Base/Collection/MapEntry.h>
#include <Tizen/Base/Collection/MapEntryT.h>
