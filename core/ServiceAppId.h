#pragma once
// The application id of the package's service program (VarnekService): the UI program hands it
// sign-outs, and takes its requests as its own package's.

const wchar_t* const SERVICE_APP_ID = L"q7rm21vx9k.VarnekService";
