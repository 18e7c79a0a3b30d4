// The form manager's request table: every event that goes to the account servers has
// exactly one row (a second row would never be found, a missing one would leave the
// event doing nothing), the events that are no request have none, and a row's columns
// fit together.
#include "CVKRequestTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const std::set<int> kRequests = {
    JX_RM_TNC,
    JX_RM_TNC_GET_TAC,
    JX_RM_TNC_GET_PERSONAL_INFO,
    JX_RM_TNC_GET_PRIVACY_POLICY,
    JX_RM_TNC_UPDATE,
    JX_RM_TNC_CONFIRM_PW,
    JX_RM_RESEND_EMAIL,
    JX_RM_SIGN_IN,
    JX_RM_GET_SIGN_UP_FIELD,
    JX_RM_SIGN_UP_DEVICE,
    JX_RM_CPW,
    JX_RM_GET_USER_INFO,
    JX_RM_DEL_AUTHTOKEN,
    JX_RM_GET_EM_DOMAIN,
    JX_RM_GET_COUNTRY_LIST,
    JX_RM_MODIFY_USER_INFO,
    JX_RM_CHECK_REAL_N,
    JX_RM_GET_MY_COUNTRYZONE,
    JX_RM_REG_USER_DEVICE,
    JX_RM_DEL_USER_DEVICE,
    JX_RM_GET_SPECIAL_TERMS_LIST,
    JX_RM_GET_SPECIAL_TERMS_FN,
    JX_RM_CHECK_EM_DUPLICATION,
    JX_RM_AUTH_WITH_USER_DEVICE,
    JX_RM_CHECK_PLUS_MOBILE,
};

TEST(RequestTableTest, EveryRequestHasItsOwnRowAndOtherEventsNone) {
    for (int id = -1; id <= 40; ++id) {
        const CVKRequestTable::Row* pRow = CVKRequestTable::Find(id);
        if (kRequests.count(id) == 0) {
            EXPECT_EQ(nullptr, pRow) << "event " << id;
            continue;
        }
        ASSERT_NE(nullptr, pRow) << "event " << id;
        EXPECT_EQ(id, static_cast<int>(pRow->kind));
        EXPECT_NE(nullptr, pRow->pStartName) << "event " << id;
    }
}

TEST(RequestTableTest, ColumnsOfARowFitTogether) {
    for (int id : kRequests) {
        const CVKRequestTable::Row& row = *CVKRequestTable::Find(id);
        SCOPED_TRACE(id);
        // A body is built only for a Start operation that sends one; one Start operation at most.
        if (row.pBody != nullptr) {
            EXPECT_NE(nullptr, row.pStartWithBody);
        }
        EXPECT_FALSE(row.pStartWithBody != nullptr && row.pStartPlain != nullptr);
        EXPECT_FALSE(row.pReplyXml != nullptr && row.pReplyJson != nullptr);
        // Error words are read from a file the row names in the matching form.
        switch (row.errorReply) {
            case CVKRequestTable::ERROR_REPLY_XML:
            case CVKRequestTable::ERROR_REPLY_XML_ANY: EXPECT_NE(nullptr, row.pErrorXml); break;
            case CVKRequestTable::ERROR_REPLY_JSON: EXPECT_NE(nullptr, row.pErrorJson); break;
            default: break;
        }
        // Every request's reply has its handler.
        EXPECT_NE(nullptr, row.pOnReply);
        // A reply that holds tokens is removed by its JSON name.
        if (row.holdsTokens) {
            EXPECT_NE(nullptr, row.pReplyJson);
        }
    }
}

}  // namespace
