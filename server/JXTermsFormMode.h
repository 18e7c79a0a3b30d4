#pragma once
// Which legal text the terms screen shows (and the request client fetches).

enum JX_TERMSFORM_MODE {
    JX_TERMSFORM_MODE_TERMS = 0,
    JX_TERMSFORM_MODE_PRIVACY_POLICY = 1,
};
