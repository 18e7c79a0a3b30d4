#pragma once
// How a collection disposes of the items it lets go of (RemoveAt, RemoveAll,
// Remove, SetAt, and its destructor). A collection owns its items only when it
// is given a deleting function; the default leaves them to the caller.
#include <Tizen/Base/Object.h>

namespace Tizen { namespace Base { namespace Collection {

typedef void (*DeleterFunctionType)(Object* pObj);

// Leaves the item alone: the caller keeps ownership.
inline void NoOpDeleter(Object* /*pObj*/) {}

// Deletes the item: the collection owns it.
inline void SingleObjectDeleter(Object* pObj) { delete pObj; }

}}}  // namespace Tizen::Base::Collection
