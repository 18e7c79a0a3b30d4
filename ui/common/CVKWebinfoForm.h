#pragma once
// The legal-text viewer: shows one legal text (terms and conditions, privacy
// policy, personal-information consent, special terms) that the servers delivered
// as a plain text file. It turns the text into the page "TncContentsHtml.html" in
// the data folder and shows that page under a header with the document's title.
// Scene "WEBINFOSCENE", form "WEBINFOFORM"; the scene arguments are [title (a
// string-resource id, localized when it contains "IDS_QELMAC", or a ready text),
// the text file's full path].
//
// The page (this form owns its format):
//   a byte-order mark (EF BB BF for UTF-8, FF FE / FE FF for UTF-16 LE / BE), then
//   <html>\n<head>\n<meta name="viewport" ...>\n</head>\n<body style = ...>\n
//   the body (the text, HTML-escaped, "<BR>" for every line break), "\n" (not for
//   UTF-16 BE), then </body>\n</html>\n, all in the page's encoding.
// The text's encoding: a byte-order mark decides first, then strict UTF-8, then
// KSC5601 (converted to UTF-8 through a unique temporary file in the data folder,
// removed again on every road). A text that cannot be read or decoded, or no text
// at all, gives an empty page, never the previous document. The page runs no
// script.
#include "CVKBaseForm.h"

#include <Tizen/Ui/IOrientationEventListener.h>
#include <Tizen/Ui/IPropagatedKeyEventListener.h>
#include <Tizen/Ui/Scenes/ISceneEventListener.h>

namespace Tizen { namespace Web { namespace Controls {
class Web;
}}}  // namespace Tizen::Web::Controls

// The page's file name in the data folder: "TncContentsHtml.html".
extern const wchar_t* const TncContents_ConvertHtml;

class CVKWebinfoForm : public CVKBaseForm,
                       public Tizen::Ui::IOrientationEventListener,
                       public Tizen::Ui::Scenes::ISceneEventListener,
                       public Tizen::Ui::IPropagatedKeyEventListener {
public:
    CVKWebinfoForm();
    ~CVKWebinfoForm() override;

    // Header, no footer, turns with the device; true.
    bool Initialize();
    result OnInitializing() override;
    result OnTerminating() override;
    result OnDraw() override;
    void OnOrientationChanged(const Tizen::Ui::Control& source,
                              Tizen::Ui::OrientationStatus orientationStatus) override;

    // [title, path] when given; then the page is made again and loaded.
    void OnSceneActivatedN(const Tizen::Ui::Scenes::SceneId& previousSceneId,
                           const Tizen::Ui::Scenes::SceneId& currentSceneId,
                           Tizen::Base::Collection::IList* pArgs) override;
    void OnSceneDeactivated(const Tizen::Ui::Scenes::SceneId& currentSceneId,
                            const Tizen::Ui::Scenes::SceneId& nextSceneId) override;

    bool OnKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    // 157: one scene back (consumed).
    bool OnKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyPressed(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool OnPreviewKeyReleased(Tizen::Ui::Control& source, const Tizen::Ui::KeyEventInfo& keyEventInfo) override;
    bool TranslateKeyEventInfo(Tizen::Ui::Control& source, Tizen::Ui::KeyEventInfo& keyEventInfo) override;

    using CVKBaseForm::CreateHeader;
    // The header's title: the localized title (or the title itself).
    result CreateHeader();
    result CreateWebForm();
    // Sets the title, writes the page and loads it. Always success.
    result UpdateBody();
    // Writes the page from the text file (see above).
    result ConvertTextFileToHtml();

    // The page's full path, and the encoding handed to the web view ("NONE",
    // "UTF-8", "UTF-16LE", "UTF-16BE"; empty before the first conversion).
    static Tizen::Base::String GetPagePath();
    const Tizen::Base::String& GetEncodingName() const { return __encodingName; }

private:
    Tizen::Base::String LocalizedTitle() const;
    // Writes the page with the body given; UTF-8 unless utf16 says otherwise.
    result WritePage(const Tizen::Base::String& body, int utf16);
    void CheckLanguageChanged();
    void ControlsLanguageChange();

    Tizen::Base::String __title;
    Tizen::Base::String __body;
    Tizen::Base::String __encodingName;
    Tizen::Base::String __textFilePath;
    Tizen::Base::String __uiLanguage;
    Tizen::Web::Controls::Web* __pWeb;
};
