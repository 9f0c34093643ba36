#pragma once

#include <QString>

// The lines that name the program and its makers, in About and in the help.
struct ProgramTexts {
    QString version_text;  // "2.51"
    QString website_text;  // "Orbeline Website: " and the address
    QString email_text;    // "e-mail: " and the address

    // The texts of this build and of the deployment it runs in.
    static ProgramTexts current();
};
