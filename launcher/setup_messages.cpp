// KDSetup's messages of a file that cannot be written; see setup_messages.h.
#include "launcher/setup_messages.h"

#include <cerrno>
#include <cstring>

#include "falls/fall_messages.h"

namespace {

struct ReasonRow {
    int error;
    TextId text;
};

// The errors a file of the player's meets in practice, Windows' included
// (they arrive as these errno values).
const ReasonRow kReasonRows[] = {
    {EACCES, TextId::ReasonAccessDenied},   {EPERM, TextId::ReasonAccessDenied},
    {EROFS, TextId::ReasonReadOnly},        {ENOSPC, TextId::ReasonNoSpace},
    {EFBIG, TextId::ReasonTooLarge},        {ENOENT, TextId::ReasonNotFound},
    {ENOTDIR, TextId::ReasonNotAFolder},    {EISDIR, TextId::ReasonIsAFolder},
    {ENAMETOOLONG, TextId::ReasonNameTooLong}, {EINVAL, TextId::ReasonBadName},
    {ENOMEM, TextId::ReasonNoMemory},       {EIO, TextId::ReasonInputOutput},
};

}  // namespace

std::string ErrorReason(int error, Language language) {
    for (const ReasonRow& row : kReasonRows) {
        if (row.error == error) return PlayerText(row.text, language);
    }
    return std::strerror(error);
}

std::string SettingsNotSavedMessage(const std::string& path, int error, Language language) {
    const bool noFolder = path.empty();
    const std::string reason = noFolder ? PlayerText(TextId::ReasonNoHome, language) : ErrorReason(error, language);
    // The reason first: a file's name may hold anything, a reason no "{file}".
    const std::string said = PutInText(PlayerText(TextId::SettingsNotSaved, language), "{reason}", reason);
    return PutInText(said, "{file}", noFolder ? "kd.ini" : path);
}
