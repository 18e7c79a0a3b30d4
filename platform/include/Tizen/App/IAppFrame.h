#pragma once
// The frame side of a UI app: UiApp::GetAppFrame()->GetFrame() is its first frame.
namespace Tizen { namespace Ui { namespace Controls {
class Frame;
}}}  // namespace Tizen::Ui::Controls

namespace Tizen { namespace App {

class IAppFrame {
public:
    virtual ~IAppFrame() = default;
    virtual Tizen::Ui::Controls::Frame* GetFrame() const = 0;
};

}}  // namespace Tizen::App
