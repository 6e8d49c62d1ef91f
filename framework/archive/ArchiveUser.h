#pragma once
// User ids as the archive takes them: they become part of a file name and a preferences key, so
// only ASCII letters, digits, "-" and "_" are accepted (the channels' ids fit that set). They are
// never written to the log in clear.
#include <string>
#include <string_view>

namespace MorvaneArchive {

class ArchiveUser {
public:
    static constexpr std::size_t kMaxLength = 128;

    // Raises FrameworkError with a text that names the first offending character, never the id.
    static void Check(std::string_view user);
    // "sdk_user_player" -> "sd****er"; ids of up to four characters become as many stars.
    static std::string Mask(std::string_view user);
    // `text` with every occurrence of `user` masked (paths and errors that name the user's files).
    static std::string MaskIn(std::string text, std::string_view user);
};

}  // namespace MorvaneArchive
