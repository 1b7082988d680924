// The hall's command line: thirteen fields, each ended by "$", in the text of the
// process's arguments joined with single blanks.
#pragma once

#include <QString>

#include <optional>

namespace tavlo {

inline constexpr int CommandLineFields = 13;

struct CommandLine {
    QString userName;
    QString credential;     // never logged or shown
    QString serverHost;
    int serverPort = 0;
    QString location;
    int proxyType = 0;
    QString proxyHost;
    int proxyPort = 0;
    QString proxyUser;
    QString proxyPassword;  // never logged or shown
    bool customTitle = false;
    QString hallTitle;
    QString tableCaption;
};

enum class CommandLineResult { Ok, Empty, Error };

// Cuts and converts the fields; out is filled only when the result is Ok. On an Error,
// `why` (when given) says which field is wrong, in words for the hall's log: it never holds
// a field's text, which may be a secret.
CommandLineResult ParseCommandLine(const QString& text, CommandLine& out, QString* why = nullptr);

// A whole number from text: a fraction rounds to the nearest integer, a half to the even
// one; nothing when the text is no number.
std::optional<long long> ParseWholeNumber(const QString& text);

// The number at the start of text, 0 when it does not start with one.
double LeadingNumber(const QString& text);

// The text of the process's arguments after the program name, joined with single blanks.
QString JoinArguments(int argc, char** argv);

// Overwrites, in the process's own argument memory, the credential (field 2) and the
// proxy password (field 10), so that other users do not read them in the process list.
void BlankSecretArguments(int argc, char** argv);

}  // namespace tavlo
