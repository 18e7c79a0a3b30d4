#pragma once
// Receiver of the terms-checklist record. The form manager implements it and
// registers itself with CJXUtil::SetTncMandatoryParamListener; the record is
// valid only during the call (the reader deletes it afterwards), so the
// receiver copies what it keeps.
#include "TncMandatoryParam.h"

class ITncMandatoryParamListener {
public:
    virtual ~ITncMandatoryParamListener() = default;
    virtual void SetTncMandatoryParam(TncMandatoryParam* pParam) = 0;
};
