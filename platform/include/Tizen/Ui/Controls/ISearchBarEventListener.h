/*
 * Declares the callbacks a SearchBar makes to the program: mode changes, which every listener must
 * handle, and content-area resizes, whose default does nothing.
 */
#pragma once
#include <Tizen/Base/Runtime/IEventListener.h>
#include <Tizen/Graphics/Dimension.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>

namespace Tizen { namespace Ui { namespace Controls {

class SearchBar;

class ISearchBarEventListener : public virtual Tizen::Base::Runtime::IEventListener {
public:
    ~ISearchBarEventListener() override {}
    // The user entered (SEARCH_BAR_MODE_INPUT) or left (SEARCH_BAR_MODE_NORMAL) the search.
    virtual void OnSearchBarModeChanged(SearchBar& source, SearchBarMode mode) = 0;
    virtual void OnSearchBarContentAreaResized(SearchBar&, Tizen::Graphics::Dimension&) {}
};

}}}  // namespace Tizen::Ui::Controls
