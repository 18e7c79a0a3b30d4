#pragma once
// Tizen::Net::Http: the HTTP(S) client.
#include <Tizen/Net/Http/HttpHeader.h>
#include <Tizen/Net/Http/HttpRequest.h>
#include <Tizen/Net/Http/HttpResponse.h>
#include <Tizen/Net/Http/HttpSession.h>
#include <Tizen/Net/Http/HttpTransaction.h>
#include <Tizen/Net/Http/HttpTypes.h>
#include <Tizen/Net/Http/IHttpTransactionEventListener.h>
