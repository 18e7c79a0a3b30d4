// The scene manager: the order of form creation and scene events, history and
// destroy options, scene arguments and failing transitions.
#include "TestDevice.h"

#include <Sim/EventLoop.h>
#include <Tizen/Base/Collection/ArrayList.h>
#include <Tizen/Base/Double.h>
#include <Tizen/Base/Integer.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Scenes.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace UiDriverTest { namespace {

using namespace Tizen::Ui::Scenes;
using Tizen::Base::Integer;
using Tizen::Base::String;
using Tizen::Base::Collection::ArrayList;
using Tizen::Base::Collection::IList;
using Tizen::Ui::Controls::Form;
using Tizen::Ui::Controls::Frame;
using Strings = std::vector<std::string>;

// The one log every form and the factory append to. A form's destructor runs when the scene
// manager frees it, as the "deleted" lines after "terminating" show, so the log is global rather
// than held by a form; SetUp clears it and Take drains it.
Strings gEvents;

std::string Utf8(const String& s) { return s.ToUtf8(); }

// A form that records its life and scene events, and the arguments it was given.
class RecordingForm : public Form, public ISceneEventListener {
public:
    // The name is the form id, such as "FormA", so each log line tells which form spoke.
    explicit RecordingForm(const String& name) { __name = Utf8(name); }
    // "deleted" is how the tests see when the scene manager frees a form, always after its
    // "terminating" line.
    ~RecordingForm() override { gEvents.push_back("deleted " + __name); }
    result OnInitializing() override {
        gEvents.push_back("init " + __name);
        return E_SUCCESS;
    }
    result OnTerminating() override {
        gEvents.push_back("terminating " + __name);
        return E_SUCCESS;
    }
    result OnDraw() override {
        gEvents.push_back("draw " + __name);
        return E_SUCCESS;
    }
    // The list is taken into a unique_ptr and freed on return. The line reads "activated
    // previous>current", then " null" for a null list, each String in quotes and each Integer
    // bare. Other item types add nothing. The first scene has an empty previous id, so its line is
    // "activated >A null"; a list of "Terms" and 0 gives "activated A>B 'Terms' 0".
    void OnSceneActivatedN(const SceneId& previous, const SceneId& current, IList* pArgs) override {
        std::string line = "activated " + Utf8(previous) + ">" + Utf8(current);
        std::unique_ptr<IList> args(pArgs);
        if (!args) line += " null";
        // The loop tests args again, so a null list runs no iteration and leaves only " null".
        for (int i = 0; args && i < args->GetCount(); ++i) {
            if (auto* s = dynamic_cast<const String*>(args->GetAt(i))) line += " '" + Utf8(*s) + "'";
            if (auto* n = dynamic_cast<const Integer*>(args->GetAt(i))) line += " " + std::to_string(n->ToInt());
        }
        gEvents.push_back(line);
    }
    void OnSceneDeactivated(const SceneId& current, const SceneId& next) override {
        gEvents.push_back("deactivated " + Utf8(current) + ">" + Utf8(next));
    }

private:
    std::string __name;
};

// Forms "FormA".."FormD" for any scene; "Missing" makes none.
class RecordingFactory : public IFormFactory {
public:
    // "Missing" returns before anything is logged, so the Broken scene's failure leaves the log
    // empty. Until release, the unique_ptr owns the form, so a failed Construct deletes it. The
    // listener is registered before ownership passes on, giving the order "create", "listening",
    // and then the manager's "init".
    Form* CreateFormN(const String& formId, const SceneId& sceneId) override {
        if (formId == L"Missing") return nullptr;
        gEvents.push_back("create " + Utf8(formId));
        std::unique_ptr<RecordingForm> form(new RecordingForm(formId));
        if (form->Construct(Tizen::Ui::Controls::FORM_STYLE_INDICATOR) != E_SUCCESS) return nullptr;
        // Registering for sceneId is what routes that scene's activate and deactivate events to
        // this form.
        SceneManager::GetInstance()->AddSceneEventListener(sceneId, *form);
        gEvents.push_back("listening " + Utf8(sceneId));
        return form.release();
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    // The singleton is reset so no scene, form or history from an earlier test remains. Scenes A
    // to D map to FormA to FormD, and Broken maps to "Missing", for which the factory makes no
    // form.
    void SetUp() override {
        gEvents.clear();
        scenes = SceneManager::GetInstance();
        scenes->_Reset();
        frame.reset(new Frame());
        ASSERT_EQ(E_SUCCESS, frame->Construct());
        scenes->RegisterFormFactory(factory);
        for (const wchar_t* id : {L"A", L"B", L"C", L"D"})
            ASSERT_EQ(E_SUCCESS, scenes->RegisterScene(id, String(L"Form") + id, L""));
        ASSERT_EQ(E_SUCCESS, scenes->RegisterScene(L"Broken", L"Missing", L""));
    }
    // The frame goes first, then the manager's state, then the loop's queued work, so the next
    // test starts empty.
    void TearDown() override {
        frame.reset();
        scenes->_Reset();
        Sim::EventLoop::Main().Reset();
    }
    // Swapping leaves the log empty, so each expectation sees only the events since the previous
    // Take.
    Strings Take() {
        Strings out;
        out.swap(gEvents);
        return out;
    }
    // The ids come out in the order their scenes were left; going forward through A, B, C and D
    // gives A, B, C.
    std::vector<std::string> History() const {
        std::vector<std::string> out;
        for (const String& id : scenes->GetSceneHistory()) out.push_back(Utf8(id));
        return out;
    }

    VarnekTest::TestDevice device;
    // Registered by reference in SetUp, the factory is a fixture member so it lives as long as the
    // manager uses it.
    RecordingFactory factory;
    SceneManager* scenes = nullptr;
    std::unique_ptr<Frame> frame;
};

TEST_F(SceneManagerTest, ForwardAndBackKeepTheOrderAndTheHistory) {
    ASSERT_EQ(E_SUCCESS, scenes->GoForward(ForwardSceneTransition(L"A")));
    EXPECT_EQ((Strings{"create FormA", "listening A", "init FormA", "activated >A null", "draw FormA"}), Take());
    EXPECT_EQ(String(L"A"), scenes->GetCurrentSceneId());
    ASSERT_NE(nullptr, scenes->GetCurrentScene());
    EXPECT_EQ(frame->GetCurrentForm(), scenes->GetCurrentScene()->GetForm());

    // Default forward: A goes into the history and stays alive.
    ASSERT_EQ(E_SUCCESS, scenes->GoForward(ForwardSceneTransition(L"B")));
    // The new form is created and initialised before the old scene is deactivated, and it is drawn
    // last.
    EXPECT_EQ(
        (Strings{"create FormB", "listening B", "init FormB", "deactivated A>B", "activated A>B null", "draw FormB"}),
        Take());
    EXPECT_EQ((std::vector<std::string>{"A"}), History());
    EXPECT_TRUE(scenes->IsSceneAlive(L"A"));
    EXPECT_EQ(String(L"B"), scenes->GetCurrentSceneId());
    EXPECT_EQ(frame->GetCurrentForm(), scenes->GetCurrentScene()->GetForm());

    // Default backward: the kept form of A comes back (not made anew, null arguments)
    // and B is destroyed.
    ASSERT_EQ(E_SUCCESS, scenes->GoBackward(BackwardSceneTransition()));
    // A is drawn before B is terminated and deleted, so the frame is never without a form.
    EXPECT_EQ((Strings{"deactivated B>A", "activated B>A null", "draw FormA", "terminating FormB", "deleted FormB"}),
              Take());
    EXPECT_TRUE(History().empty());
    EXPECT_FALSE(scenes->IsSceneAlive(L"B"));
    EXPECT_EQ(frame->GetCurrentForm(), scenes->GetCurrentScene()->GetForm());
    // Only A's form is left in the frame, because B's was deleted.
    EXPECT_EQ(1, frame->GetControlCount());

    // Nothing left to go back to.
    EXPECT_EQ(E_INVALID_OPERATION, scenes->GoBackward(BackwardSceneTransition()));
    // A refused transition logs nothing.
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneManagerTest, ArgumentsAreCopiedForTheCalleeAndCheckedFirst) {
    ASSERT_EQ(E_SUCCESS, scenes->GoForward(ForwardSceneTransition(L"A")));
    Take();
    {
        // The caller deletes its list right after the call, as the form manager does.
        ArrayList args(Tizen::Base::Collection::SingleObjectDeleter);
        args.Construct();
        args.Add(new String(L"Terms"));
        args.Add(new Integer(0));
        args.Add(new String(L"/data/TnCContents.xml"));
        ASSERT_EQ(E_SUCCESS, scenes->GoForward(ForwardSceneTransition(L"B"), &args));
        EXPECT_EQ(3, args.GetCount());  // the caller's list is untouched
    }
    const Strings events = Take();
    // The form sees the same three values after the caller's list is gone, so what reached it was
    // a copy, which the form then frees.
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "activated A>B 'Terms' 0 '/data/TnCContents.xml'"));

    // An item that is neither String nor Integer fails before anything changes.
    ArrayList bad(Tizen::Base::Collection::SingleObjectDeleter);
    bad.Construct();
    bad.Add(new String(L"ok"));
    bad.Add(new Tizen::Base::Double(1.5));
    // Double is neither String nor Integer, and both directions reject it before any event. B
    // stays current and no form for C is made.
    EXPECT_EQ(E_INVALID_ARG, scenes->GoForward(ForwardSceneTransition(L"C"), &bad));
    EXPECT_EQ(E_INVALID_ARG, scenes->GoBackward(BackwardSceneTransition(), &bad));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(String(L"B"), scenes->GetCurrentSceneId());
    EXPECT_FALSE(scenes->IsSceneAlive(L"C"));
}

TEST_F(SceneManagerTest, NoHistoryDestroyLeavesNoWayBack) {
    ASSERT_EQ(E_SUCCESS, scenes->GoForward(ForwardSceneTransition(L"A")));
    Take();
    ASSERT_EQ(E_SUCCESS,
              scenes->GoForward(ForwardSceneTransition(L"B", SCENE_TRANSITION_ANIMATION_TYPE_NONE,
                                                       SCENE_HISTORY_OPTION_NO_HISTORY, SCENE_DESTROY_OPTION_DESTROY)));
    // FormA is terminated only after B is drawn; with no history, nothing leads back to A.
    EXPECT_EQ((Strings{"create FormB", "listening B", "init FormB", "deactivated A>B", "activated A>B null",
                       "draw FormB", "terminating FormA", "deleted FormA"}),
              Take());
    EXPECT_TRUE(History().empty());
    EXPECT_FALSE(scenes->IsSceneAlive(L"A"));
    EXPECT_EQ(E_INVALID_OPERATION, scenes->GoBackward(BackwardSceneTransition()));

    // A destroyed scene is made anew when entered again (its old listener is gone).
    ASSERT_EQ(E_SUCCESS, scenes->GoForward(ForwardSceneTransition(L"A")));
    const Strings again = Take();
    // A was destroyed, so the factory runs again; exactly one activation line shows that only the
    // new form hears it.
    EXPECT_EQ("create FormA", again.at(0));
    EXPECT_EQ(1, std::count(again.begin(), again.end(), "activated B>A null"));
}

TEST_F(SceneManagerTest, BackToANamedSceneDestroysTheScenesAboveIt) {
    for (const wchar_t* id : {L"A", L"B", L"C", L"D"})
        ASSERT_EQ(E_SUCCESS, scenes->GoForward(ForwardSceneTransition(id)));
    // D is current, so the history holds the three scenes below it.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), History());
    Take();

    // A scene that is not in the history fails and changes nothing.
    EXPECT_EQ(E_OBJ_NOT_FOUND, scenes->GoBackward(BackwardSceneTransition(L"Broken")));
    // Broken was never entered, and D is the current scene, not a history entry, so both miss.
    EXPECT_EQ(E_OBJ_NOT_FOUND, scenes->GoBackward(BackwardSceneTransition(L"D")));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(String(L"D"), scenes->GetCurrentSceneId());

    ASSERT_EQ(E_SUCCESS, scenes->GoBackward(BackwardSceneTransition(L"A", SCENE_TRANSITION_ANIMATION_TYPE_FADE_IN_OUT,
                                                                    SCENE_DESTROY_OPTION_DESTROY)));
    // B, C and D are destroyed in the order they were entered, after A is drawn.
    EXPECT_EQ((Strings{"deactivated D>A", "activated D>A null", "draw FormA", "terminating FormB", "deleted FormB",
                       "terminating FormC", "deleted FormC", "terminating FormD", "deleted FormD"}),
              Take());
    EXPECT_TRUE(History().empty());
    for (const wchar_t* id : {L"B", L"C", L"D"}) EXPECT_FALSE(scenes->IsSceneAlive(id));
    EXPECT_EQ(1, frame->GetControlCount());
}

TEST_F(SceneManagerTest, FailedTransitionsChangeNothing) {
    ASSERT_EQ(E_SUCCESS, scenes->GoForward(ForwardSceneTransition(L"A"), nullptr));
    Take();
    // Unknown scene, a factory without a form for it, the current scene again.
    EXPECT_EQ(E_OBJ_NOT_FOUND, scenes->GoForward(ForwardSceneTransition(L"Nowhere")));
    // The factory returns no form for Broken, which gives E_FAILURE with no event logged.
    EXPECT_EQ(E_FAILURE, scenes->GoForward(ForwardSceneTransition(L"Broken")));
    // Going forward to the scene already shown is refused.
    EXPECT_EQ(E_INVALID_OPERATION, scenes->GoForward(ForwardSceneTransition(L"A")));
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(String(L"A"), scenes->GetCurrentSceneId());
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(1, frame->GetControlCount());

    // Registration errors.
    EXPECT_EQ(E_OBJ_ALREADY_EXIST, scenes->RegisterScene(L"A", L"FormA", L""));
    EXPECT_EQ(E_INVALID_ARG, scenes->RegisterScene(L"", L"FormA", L""));
    // A is the current scene, and destroying it is refused.
    EXPECT_EQ(E_INVALID_OPERATION, scenes->DestroyScene(L"A"));

    // Without a frame no scene can be shown.
    frame.reset();
    // With the frame deleted, even a registered scene cannot be shown.
    EXPECT_EQ(E_INVALID_STATE, scenes->GoForward(ForwardSceneTransition(L"B")));
}

TEST_F(SceneManagerTest, KeptScenesCanBeDestroyedAndAreMadeAnewOnReturn) {
    ASSERT_EQ(E_SUCCESS, scenes->GoForward(ForwardSceneTransition(L"A")));
    ASSERT_EQ(E_SUCCESS, scenes->GoForward(ForwardSceneTransition(L"B")));
    Take();
    // A is in the history but not current, so it can be destroyed; its id stays, and going back
    // makes a new form for it.
    ASSERT_EQ(E_SUCCESS, scenes->DestroyScene(L"A"));
    EXPECT_EQ((Strings{"terminating FormA", "deleted FormA"}), Take());
    EXPECT_FALSE(scenes->IsSceneAlive(L"A"));
    ASSERT_EQ(E_SUCCESS, scenes->GoBackward(BackwardSceneTransition()));
    EXPECT_EQ((Strings{"create FormA", "listening A", "init FormA", "deactivated B>A", "activated B>A null",
                       "draw FormA", "terminating FormB", "deleted FormB"}),
              Take());
}

TEST_F(SceneManagerTest, AFormDeletedByTheAppLeavesNoDanglingListener) {
    ASSERT_EQ(E_SUCCESS, scenes->GoForward(ForwardSceneTransition(L"A")));
    ASSERT_EQ(E_SUCCESS, scenes->GoForward(ForwardSceneTransition(L"B")));
    // The app removes the kept form of A from the frame itself.
    Form* pA = nullptr;
    // Two forms are in the frame, A's kept one and B's current one; the one that is not current is
    // A's.
    for (int i = 0; i < frame->GetControlCount(); ++i)
        if (frame->GetControl(i) != scenes->GetCurrentScene()->GetForm()) pA = static_cast<Form*>(frame->GetControl(i));
    ASSERT_NE(nullptr, pA);
    ASSERT_EQ(E_SUCCESS, frame->RemoveControl(pA));
    // The manager treats a form the app removed as gone, so A no longer counts as alive.
    EXPECT_FALSE(scenes->IsSceneAlive(L"A"));
    Take();
    // Going back to it makes it anew; the deleted form hears nothing (ASan would see it).
    ASSERT_EQ(E_SUCCESS, scenes->GoBackward(BackwardSceneTransition()));
    // The old form is never called again; A is rebuilt exactly as after a destroy.
    EXPECT_EQ((Strings{"create FormA", "listening A", "init FormA", "deactivated B>A", "activated B>A null",
                       "draw FormA", "terminating FormB", "deleted FormB"}),
              Take());
}

}}  // namespace UiDriverTest
