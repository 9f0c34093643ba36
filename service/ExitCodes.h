#pragma once

// The exit codes of orbeline-scores, as mail servers read them (sysexits.h).
namespace service::exit_code {

constexpr int kDone = 0;
constexpr int kUsage = 64;
// The mail is not a posting, or the keeper asked for something not there:
// a mail server returns such a mail to its sender with the reason.
constexpr int kRefused = 65;
// The database was busy or the pages could not be written: a mail server
// keeps the mail and delivers it again later.
constexpr int kTryLater = 75;

}  // namespace service::exit_code
