#pragma once
// The one size limit of a server reply on this platform: the HTTP client aborts a longer
// body (E_MAX_EXCEEDED), the web control refuses a longer page, and the programs' reply
// files and readers refuse a longer reply. The legal texts are the largest replies there are.
namespace Sim {

constexpr long long kMaxReplyBytes = 16LL * 1024 * 1024;

}  // namespace Sim
