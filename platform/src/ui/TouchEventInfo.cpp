#include <Tizen/Ui/TouchEventInfo.h>

namespace Tizen { namespace Ui {

using Tizen::Graphics::Point;

// A default event is a press with pointer id 0 and default points.
TouchEventInfo::TouchEventInfo() : __status(TOUCH_PRESSED), __pointId(0) {}
// Holds one touch as fixed values: start and current point, status and pointer id, all set at
// construction and only read afterward.
TouchEventInfo::TouchEventInfo(const Point& start, const Point& current, TouchStatus status, unsigned long pointId)
    : __start(start), __current(current), __status(status), __pointId(pointId) {}
TouchEventInfo::~TouchEventInfo() = default;
Point TouchEventInfo::GetStartPosition() const { return __start; }
Point TouchEventInfo::GetCurrentPosition() const { return __current; }
TouchStatus TouchEventInfo::GetTouchStatus() const { return __status; }
unsigned long TouchEventInfo::GetPointId() const { return __pointId; }

}}  // namespace Tizen::Ui
