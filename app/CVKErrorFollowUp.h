#pragma once
// What follows when the user closes an error popup: the EJXERRORStatus stored
// with the popup, carried out on the form manager (CVKFormManager::CheckError,
// once the popup's button has posted JX_RM_REMOVE_ALL_POPUP): a scene move, the
// next event, the caller's answer, the local sign-out, the Wi-Fi settings or
// the end of the program.
#include "EJXERRORStatus.h"

class CVKAppRepository;
class CVKFormManager;

class CVKErrorFollowUp {
public:
    explicit CVKErrorFollowUp(CVKFormManager& formManager);

    // Carries out status (values without a follow-up do nothing).
    void Run(EJXERRORStatus status);

private:
    void OnEmailVerified(EJXERRORStatus status, CVKAppRepository& repository);
    void BackToWizardOr(bool notInWizard, void (CVKErrorFollowUp::*pOutsideWizard)());
    void ToEmailVerification();
    void ToNameValidation();
    void AskAccountApplication(CVKAppRepository& repository);
    void BackToSignInUp();
    void SignOutCleanup();
    void OpenWifiSettings();
    void ToSignIn(CVKAppRepository& repository);
    void CloseApp(int category);

    CVKFormManager& __formManager;
};
