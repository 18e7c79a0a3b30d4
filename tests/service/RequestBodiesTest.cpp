// The service's request bodies, byte for byte: the token renewal's form body (built from the
// stored user authentication token, or from the one its caller has read already) and the
// checklist's XML, each value escaped for its syntax.
#include "ServiceTestFixture.h"

#include "CVKSvcHttpBodyFactory.h"

#include <Tizen/Base/ByteBuffer.h>

#include <memory>
#include <string>

using Tizen::Base::ByteBuffer;
using Tizen::Base::String;

namespace VarnekTest { namespace {

class RequestBodiesTest : public ServiceTest {
protected:
    // The body's bytes; the buffer ends with one zero byte, which is checked and left out.
    static std::string Text(ByteBuffer* pBody) {
        std::unique_ptr<ByteBuffer> owned(pBody);
        if (!owned || owned->GetCapacity() < 1) return "<none>";
        const char* p = reinterpret_cast<const char*>(owned->GetPointer());
        if (p[owned->GetCapacity() - 1] != '\0') return "<no zero byte>";
        return std::string(p, owned->GetCapacity() - 1);
    }

    void StoreUserAuthToken(const String& token) {
        String cipher;
        ASSERT_EQ(util->AesEncrypt(token, cipher), E_SUCCESS);
        ASSERT_EQ(util->RegistryAddItem(CVKRegistryAccess::FILE_NAME, L"UserInfo", L"userauth_token", cipher),
                  E_SUCCESS);
    }

    CVKSvcHttpBodyFactory factory;
};

TEST_F(RequestBodiesTest, RenewalBodyFromTheStoredTokenOrTheOneGiven) {
    repo->SetCallerAppId(L"c7client1");
    repo->SetCallerAppSecret(L"s@cret+1");
    StoreUserAuthToken(L"UAT/stored=");
    const std::string deviceId = util->GetDeviceUniquID().ToUtf8();
    ASSERT_FALSE(deviceId.empty());
    const auto expected = [&deviceId](const std::string& encodedToken) {
        return "client_id=c7client1&client_secret=s%40cret%2B1&userauth_token=" + encodedToken +
               "&signin_client_id=c7client1&signin_client_secret=s%40cret%2B1&scope=&physical_address_text=" +
               deviceId + "&service_type=M";
    };

    EXPECT_EQ(Text(factory.MakeRequestOsp2AuthTokenSignInFieldBody()), expected("UAT%2Fstored%3D"));
    EXPECT_EQ(Text(factory.MakeRequestOsp2AuthTokenSignInFieldBody(L"given@token")), expected("given%40token"));
    EXPECT_EQ(Text(factory.MakeRequestOsp2AuthTokenSignInFieldBody(String())), expected(""));
}

TEST_F(RequestBodiesTest, ChecklistBodyEscapesItsValues) {
    repo->SetCallerAppId(L"c7client1");
    repo->SetSignInTryId(L"a&b<c>@example.com");
    const std::string body = Text(factory.MakeRequestTnc());
    EXPECT_EQ(body.rfind("<?xml version=\"1.0\" standalone=\"yes\"?><TncMandatoryRequestVO>"
                         "<loginID>a&amp;b&lt;c&gt;@example.com</loginID><tncAccepted>N</tncAccepted>",
                         0),
              0u)
        << body;
    EXPECT_NE(body.find("<mandatoryServiceID>c7client1</mandatoryServiceID>"), std::string::npos) << body;
}

}}  // namespace VarnekTest
