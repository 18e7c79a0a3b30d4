/*
 * Drives scene navigation. Scenes are registered by id with a form id, and their forms are made on
 * demand through the registered form factory and added to the active frame. A history of scene ids
 * supports going back. GoForward and GoBackward each work out the new history and the scenes to
 * destroy; then Enter makes the target current, tells the listeners of the old and new scenes, and
 * destroys the doomed forms. Forms deleted by other code are noticed through their life tokens and
 * forgotten by Prune before navigation. One instance lives for the whole process, and _Reset swaps
 * in empty state.
 */
#include <Tizen/Ui/Scenes/SceneManager.h>

#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Base/Log.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Frame.h>

#include <algorithm>

namespace Tizen { namespace Ui { namespace Scenes {

using Tizen::Base::Integer;
using Tizen::Base::String;
using Tizen::Base::Collection::ArrayList;
using Tizen::Base::Collection::IList;
using Tizen::Ui::Controls::Form;
using Tizen::Ui::Controls::Frame;

namespace {

// A deep copy of the scene arguments, or null (with E_INVALID_ARG in r) when an item is
// neither a String nor an Integer. A null list copies to null.
std::unique_ptr<IList> CopyArgs(const IList* pArgs, result& r) {
    r = E_SUCCESS;
    if (pArgs == nullptr) return nullptr;
    std::unique_ptr<ArrayList> copy(new ArrayList(Tizen::Base::Collection::SingleObjectDeleter));
    // The capacity is never below 1; an empty list is constructed with capacity 1.
    copy->Construct(pArgs->GetCount() > 0 ? pArgs->GetCount() : 1);
    for (int i = 0; i < pArgs->GetCount(); ++i) {
        const Tizen::Base::Object* pItem = pArgs->GetAt(i);
        if (const String* s = dynamic_cast<const String*>(pItem)) {
            copy->Add(new String(*s));
        } else if (const Integer* n = dynamic_cast<const Integer*>(pItem)) {
            copy->Add(new Integer(*n));
        } else {
            // The partial copy is freed by its unique_ptr on this return.
            r = E_INVALID_ARG;
            return nullptr;
        }
    }
    return copy;
}

struct IdLess {
    // Scene ids are ordered by their wide-string contents.
    bool operator()(const String& a, const String& b) const { return a.ToStdWString() < b.ToStdWString(); }
};

}  // namespace

struct SceneManager::Impl {
    IFormFactory* pFactory = nullptr;
    std::map<String, std::unique_ptr<Scene>, IdLess> scenes;
    std::map<String, std::vector<ISceneEventListener*>, IdLess> listeners;
    std::vector<String> history;
    String current;
    // The object each listener is part of (taken while it is alive), and the object of
    // each scene's form: a form deleted by someone else leaves no dangling listener.
    std::map<const ISceneEventListener*, const void*> objectOf;
    // Holds, by scene id, the address that dynamic_cast<const void*> gives for the form, so it can
    // be matched against listener addresses even after the form is gone.
    std::map<String, const void*, IdLess> formObjects;

    Scene* Find(const String& id) const {
        auto it = scenes.find(id);
        return it == scenes.end() ? nullptr : it->second.get();
    }

    // The listeners of a scene as they are now (a callback may change the list).
    std::vector<ISceneEventListener*> ListenersOf(const String& id) const {
        auto it = listeners.find(id);
        return it == listeners.end() ? std::vector<ISceneEventListener*>() : it->second;
    }

    // Checked before each callback, so a listener removed by an earlier callback in the same round
    // is not called.
    bool StillListening(const String& id, ISceneEventListener* p) const {
        auto it = listeners.find(id);
        return it != listeners.end() && std::find(it->second.begin(), it->second.end(), p) != it->second.end();
    }

    // Makes the scene's form through the factory and puts it into the frame.
    result CreateForm(Scene& scene, Frame& frame) {
        if (pFactory == nullptr) return E_INVALID_STATE;
        Form* pForm = pFactory->CreateFormN(scene.GetFormId(), scene.GetSceneId());
        if (pForm == nullptr) {
            AppLogException("SceneManager: the form factory made no form for '%ls'", scene.GetFormId().GetPointer());
            return E_FAILURE;
        }
        const result r = frame.AddControl(pForm);
        if (r != E_SUCCESS) {
            // Listeners the form may have registered while it was being made are dropped before it
            // is deleted.
            ForgetForm(scene.GetSceneId(), dynamic_cast<const void*>(pForm));
            delete pForm;  // a failed AddControl leaves the form ours
            return r;
        }
        scene._SetForm(pForm);
        formObjects[scene.GetSceneId()] = dynamic_cast<const void*>(pForm);
        return E_SUCCESS;
    }

    // Drops the scene's listeners that are part of the form object (it is being deleted).
    void ForgetForm(const String& sceneId, const void* formObject) {
        formObjects.erase(sceneId);
        auto it = listeners.find(sceneId);
        // Listeners are matched by object address: one whose most-derived object is the form is
        // removed. A listener never seen by AddSceneEventListener maps to null through operator[]
        // and stays.
        if (it == listeners.end() || formObject == nullptr) return;
        auto& list = it->second;
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](ISceneEventListener* p) { return objectOf[p] == formObject; }),
            list.end());
    }

    // Forgets forms that were deleted behind the scene manager's back, with their listeners.
    void Prune() {
        // Ids are gathered first because ForgetForm erases entries from formObjects, which would
        // break a loop over it.
        std::vector<std::pair<String, const void*>> gone;
        for (const auto& entry : formObjects) {
            Scene* pScene = Find(entry.first);
            if (pScene == nullptr || pScene->GetForm() == nullptr) gone.emplace_back(entry.first, entry.second);
        }
        for (const auto& g : gone) {
            if (Scene* pScene = Find(g.first)) pScene->_SetForm(nullptr);
            ForgetForm(g.first, g.second);
        }
    }

    // Takes the scene's form out of the frame (OnTerminating, then deleted).
    void DestroyForm(Scene& scene) {
        Form* pForm = scene.GetForm();
        // The scene lets go of the form before the removal, so GetForm is already null while the
        // form is being removed.
        scene._SetForm(nullptr);
        if (pForm == nullptr) return;
        ForgetForm(scene.GetSceneId(), dynamic_cast<const void*>(pForm));
        // A form inside a container goes through RemoveControl; a form with no parent is deleted
        // here.
        if (Tizen::Ui::Container* pParent = pForm->GetParent())
            pParent->RemoveControl(pForm);
        else
            delete pForm;
    }

    void Deactivate(const String& leaving, const String& next) {
        if (leaving.IsEmpty()) return;
        for (ISceneEventListener* p : ListenersOf(leaving))
            if (StillListening(leaving, p)) p->OnSceneDeactivated(leaving, next);
    }

    void Activate(const String& previous, const String& target, const IList* pArgs) {
        for (ISceneEventListener* p : ListenersOf(target)) {
            if (!StillListening(target, p)) continue;
            // pArgs is already a checked copy holding only String and Integer items, so r is not
            // looked at.
            result r = E_SUCCESS;
            std::unique_ptr<IList> copy = CopyArgs(pArgs, r);  // each listener owns its own copy
            p->OnSceneActivatedN(previous, target, copy.release());
        }
    }

    // Shows target: its form (made when needed) becomes current and is activated.
    // doomed: scenes whose forms are destroyed once target is active.
    result Enter(const String& target, const IList* pArgsCopy, std::vector<String> historyAfter,
                 const std::vector<String>& doomed) {
        Frame* pFrame = Frame::_GetActiveFrame();
        if (pFrame == nullptr) return E_INVALID_STATE;
        // Callers have already checked that the target is registered.
        Scene* pScene = Find(target);
        if (pScene->GetForm() == nullptr) {
            const result r = CreateForm(*pScene, *pFrame);
            if (r != E_SUCCESS) return r;
        }
        Form* pForm = pScene->GetForm();
        std::weak_ptr<char> alive = pForm->GetLifeToken();
        const String previous = current;
        // The current scene and history change before any callback, so listeners see the new
        // state. If the form cannot be made, nothing has changed yet.
        current = target;
        history = std::move(historyAfter);

        Deactivate(previous, target);
        // A deactivation callback may delete the form, so each later step checks its life token.
        if (!alive.expired()) pFrame->SetCurrentForm(pForm);
        Activate(previous, target, pArgsCopy);
        // The form is drawn only if no activation callback has moved on to another scene.
        if (!alive.expired() && current == target) pForm->Draw();
        for (const String& id : doomed) {
            Scene* s = Find(id);
            // The scene that ended up current is never destroyed, even if it was listed as doomed.
            if (s != nullptr && id != current) DestroyForm(*s);
        }
        return E_SUCCESS;
    }
};

SceneManager::SceneManager() : __pImpl(new Impl) {}

SceneManager::~SceneManager() = default;

SceneManager* SceneManager::GetInstance() {
    // Never destroyed: forms may still refer to it while the process exits.
    static SceneManager* instance = new SceneManager();
    return instance;
}

result SceneManager::RegisterFormFactory(IFormFactory& formFactory) {
    // A later call replaces the factory; only its address is kept, so the object must outlive its
    // use.
    __pImpl->pFactory = &formFactory;
    return E_SUCCESS;
}

result SceneManager::RegisterScene(const SceneId& sceneId, const String& formId, const String& panelId) {
    // The scene id and form id must be non-empty, while the panel id may be empty. An id already
    // registered gives E_OBJ_ALREADY_EXIST.
    if (sceneId.IsEmpty() || formId.IsEmpty()) return E_INVALID_ARG;
    if (__pImpl->Find(sceneId) != nullptr) return E_OBJ_ALREADY_EXIST;
    __pImpl->scenes[sceneId].reset(new Scene(sceneId, formId, panelId));
    return E_SUCCESS;
}

result SceneManager::UnregisterScene(const SceneId& sceneId) {
    Scene* pScene = __pImpl->Find(sceneId);
    if (pScene == nullptr) return E_OBJ_NOT_FOUND;
    // The current scene cannot be unregistered. Otherwise its form is destroyed and every history
    // entry for it removed; its listeners stay filed under the id.
    if (sceneId == __pImpl->current) return E_INVALID_OPERATION;
    __pImpl->DestroyForm(*pScene);
    auto& h = __pImpl->history;
    h.erase(std::remove(h.begin(), h.end(), sceneId), h.end());
    __pImpl->scenes.erase(sceneId);
    return E_SUCCESS;
}

result SceneManager::AddSceneEventListener(const SceneId& sceneId, ISceneEventListener& listener) {
    if (sceneId.IsEmpty()) return E_INVALID_ARG;
    // Remembers the listener's most-derived object address for ForgetForm. The scene need not be
    // registered yet, and a listener already in the list is not added again.
    __pImpl->objectOf[&listener] = dynamic_cast<const void*>(&listener);
    auto& list = __pImpl->listeners[sceneId];
    if (std::find(list.begin(), list.end(), &listener) == list.end()) list.push_back(&listener);
    return E_SUCCESS;
}

result SceneManager::RemoveSceneEventListener(const SceneId& sceneId, ISceneEventListener& listener) {
    auto it = __pImpl->listeners.find(sceneId);
    // An unknown scene, or a listener not in its list, gives E_OBJ_NOT_FOUND.
    if (it == __pImpl->listeners.end()) return E_OBJ_NOT_FOUND;
    auto pos = std::find(it->second.begin(), it->second.end(), &listener);
    if (pos == it->second.end()) return E_OBJ_NOT_FOUND;
    it->second.erase(pos);
    return E_SUCCESS;
}

result SceneManager::GoForward(const ForwardSceneTransition& sceneTransition, const IList* pArgs) {
    Impl& d = *__pImpl;
    d.Prune();
    const String target = sceneTransition.GetSceneId();
    if (d.Find(target) == nullptr) {
        AppLogException("SceneManager: scene '%ls' is not registered", target.GetPointer());
        return E_OBJ_NOT_FOUND;
    }
    // Going to the current scene is refused.
    if (target == d.current) return E_INVALID_OPERATION;
    result r = E_SUCCESS;
    // Arguments are checked and copied before anything changes, so an item of another type leaves
    // all state untouched.
    std::unique_ptr<IList> args = CopyArgs(pArgs, r);
    if (r != E_SUCCESS) return r;

    std::vector<String> historyAfter = d.history;
    // A scene returned to by going forward leaves the history.
    historyAfter.erase(std::remove(historyAfter.begin(), historyAfter.end(), target), historyAfter.end());
    std::vector<String> doomed;
    if (!d.current.IsEmpty()) {
        // For example, with history [A, B] and current C, going forward to A with history kept
        // removes A and adds C, giving [B, C].
        if (sceneTransition.GetHistoryOption() == SCENE_HISTORY_OPTION_ADD_HISTORY) historyAfter.push_back(d.current);
        // The current scene's form is destroyed after the target is entered when the transition
        // asks for it.
        if (sceneTransition.GetDestroyOption() == SCENE_DESTROY_OPTION_DESTROY) doomed.push_back(d.current);
    }
    return d.Enter(target, args.get(), std::move(historyAfter), doomed);
}

result SceneManager::GoBackward(const BackwardSceneTransition& sceneTransition, const IList* pArgs) {
    Impl& d = *__pImpl;
    d.Prune();
    if (d.history.empty()) return E_INVALID_OPERATION;
    String target = sceneTransition.GetSceneId();
    // By default the target is the last history entry.
    std::size_t index = d.history.size() - 1;
    if (target.IsEmpty()) {
        target = d.history.back();
    } else {
        auto it = std::find(d.history.rbegin(), d.history.rend(), target);
        if (it == d.history.rend()) {
            AppLogException("SceneManager: scene '%ls' is not in the history", target.GetPointer());
            return E_OBJ_NOT_FOUND;
        }
        // This is the index of the last occurrence. For history [A, B, C] and target B, rend − it
        // is 2, so the index is 1.
        index = static_cast<std::size_t>(d.history.rend() - it) - 1;
    }
    if (d.Find(target) == nullptr) return E_OBJ_NOT_FOUND;
    result r = E_SUCCESS;
    std::unique_ptr<IList> args = CopyArgs(pArgs, r);
    if (r != E_SUCCESS) return r;

    // The scenes above the target in the history are destroyed; so is the current one
    // unless the transition keeps it.
    std::vector<String> doomed(d.history.begin() + static_cast<std::ptrdiff_t>(index) + 1, d.history.end());
    if (sceneTransition.GetDestroyOption() == SCENE_DESTROY_OPTION_DESTROY && !d.current.IsEmpty())
        doomed.push_back(d.current);
    // Continuing that example, the history becomes [A] and doomed is [C], plus the current scene
    // when it is to be destroyed.
    std::vector<String> historyAfter(d.history.begin(), d.history.begin() + static_cast<std::ptrdiff_t>(index));
    // The target is never doomed, even when it also sits above its own entry or is the current
    // scene.
    doomed.erase(std::remove(doomed.begin(), doomed.end(), target), doomed.end());
    return d.Enter(target, args.get(), std::move(historyAfter), doomed);
}

Scene* SceneManager::GetCurrentScene() const { return __pImpl->Find(__pImpl->current); }

SceneId SceneManager::GetCurrentSceneId() const { return __pImpl->current; }

bool SceneManager::IsSceneAlive(const SceneId& sceneId) const {
    const Scene* pScene = __pImpl->Find(sceneId);
    // A scene is alive while its form exists; the life-token check in GetForm covers forms deleted
    // elsewhere.
    return pScene != nullptr && pScene->GetForm() != nullptr;
}

result SceneManager::DestroyScene(const SceneId& sceneId) {
    // Pruning first means a form deleted elsewhere counts as not alive and gives E_OBJ_NOT_FOUND.
    __pImpl->Prune();
    Scene* pScene = __pImpl->Find(sceneId);
    if (pScene == nullptr || pScene->GetForm() == nullptr) return E_OBJ_NOT_FOUND;
    if (sceneId == __pImpl->current) return E_INVALID_OPERATION;
    __pImpl->DestroyForm(*pScene);
    return E_SUCCESS;
}

result SceneManager::ClearSceneHistory() {
    // Only the ids are dropped; the forms of scenes in the history stay alive.
    __pImpl->history.clear();
    return E_SUCCESS;
}

std::vector<SceneId> SceneManager::GetSceneHistory() const { return __pImpl->history; }

// All state is replaced by an empty Impl. The old scenes are destroyed without DestroyForm being
// called for their forms.
void SceneManager::_Reset() { __pImpl.reset(new Impl); }

}}}  // namespace Tizen::Ui::Scenes
