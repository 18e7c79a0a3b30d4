#pragma once

namespace Tizen { namespace Io {

// Where File::Seek counts its offset from.
enum FileSeekPosition {
    FILESEEKPOSITION_BEGIN,
    FILESEEKPOSITION_CURRENT,
    FILESEEKPOSITION_END,
};

}}  // namespace Tizen::Io
