#pragma once
// One touch: where it started and is now (relative to the source control), and its status.
#include <Tizen/Base/Object.h>
#include <Tizen/Graphics/Point.h>
#include <Tizen/Ui/UiTypes.h>

namespace Tizen { namespace Ui {

class TouchEventInfo : public Tizen::Base::Object {
public:
    TouchEventInfo();
    TouchEventInfo(const Tizen::Graphics::Point& start, const Tizen::Graphics::Point& current, TouchStatus status,
                   unsigned long pointId = 0);
    ~TouchEventInfo() override;
    Tizen::Graphics::Point GetStartPosition() const;
    Tizen::Graphics::Point GetCurrentPosition() const;
    TouchStatus GetTouchStatus() const;
    unsigned long GetPointId() const;

private:
    Tizen::Graphics::Point __start;
    Tizen::Graphics::Point __current;
    TouchStatus __status;
    unsigned long __pointId;
};

}}  // namespace Tizen::Ui
