#pragma once
// Tizen::Ui::Controls: frame, forms, popups and the controls the screens build.
#include <Tizen/Ui/Controls/Button.h>
#include <Tizen/Ui/Controls/ButtonItem.h>
#include <Tizen/Ui/Controls/ControlsTypes.h>
#include <Tizen/Ui/Controls/EditField.h>
#include <Tizen/Ui/Controls/Footer.h>
#include <Tizen/Ui/Controls/FooterItem.h>
#include <Tizen/Ui/Controls/Form.h>
#include <Tizen/Ui/Controls/Frame.h>
#include <Tizen/Ui/Controls/Header.h>
#include <Tizen/Ui/Controls/IFormBackEventListener.h>
#include <Tizen/Ui/Controls/Label.h>
#include <Tizen/Ui/Controls/Panel.h>
#include <Tizen/Ui/Controls/Popup.h>
#include <Tizen/Ui/Controls/ScrollPanel.h>
