#pragma once
// Which flow the program is in (the AppControl manager's state: -1 none yet,
// 0 sign-in, 5 sign-up, 12 password check before a profile change). The
// e-mail requests read the sign-up e-mail only in the sign-up flow.

class IAppControlStateSource {
public:
    static const int APP_CONTROL_STATE_SIGN_UP = 5;

    virtual ~IAppControlStateSource() {}
    virtual int GetState() const = 0;
};
