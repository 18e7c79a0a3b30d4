#pragma once
// Receiver of the terms-checklist record read by CVKSvcUtil::ParseXmlSetValues.
// The request engine implements it and registers itself with
// CVKSvcUtil::SetChecklistListener. The record is valid only during the call
// (the reader deletes it afterwards): the receiver copies what it keeps.
#include "TncMandatoryParam.h"

class ISvcChecklistListener {
public:
    virtual ~ISvcChecklistListener() = default;
    virtual void SetChecklistValues(TncMandatoryParam* pParam) = 0;
};
