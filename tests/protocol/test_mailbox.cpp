/*
 * Checks is_mailbox against a table of addresses, some plain and some malformed. The refused ones
 * include line breaks, spaces and angle brackets, which have a meaning of their own in the SMTP
 * commands that carry an address.
 */
#include "protocol/PostingMailFormat.h"

#include <gtest/gtest.h>

namespace {

// What the posting dialog takes as the player's address: a mailbox, and
// nothing that would change what the mail's envelope says.
TEST(MailboxTest, OnlyAMailboxIsAnAddress)
{
    // Both sides of the @ have their own rules: the local part may hold "+" and single inner dots,
    // and the domain is a row of labels that must not be empty or end in a hyphen. A domain
    // without a dot is accepted. The 65 characters are one more than the 64 that mail standards
    // allow before the @.
    const struct {
        const char* why;
        QString address;
        bool mailbox;
    } cases[] = {
        {"plain", "ann@example.org", true},
        {"signs and dots in the local part", "ann.lee+games@mail.example.org", true},
        {"a domain of one label", "ann@localhost", true},
        {"hyphens inside labels", "ann@my-host.example-1.org", true},
        {"a pasted line joined on", "ann@example.orgRCPT TO:x@y", false},
        {"a space", "ann lee@example.org", false},
        {"a tab", "ann@example.org\t", false},
        {"a line break", "ann@example.org\r\nRCPT TO:<x@y>", false},
        {"no @", "ann.example.org", false},
        {"two @", "ann@host@example.org", false},
        {"nothing before the @", "@example.org", false},
        {"nothing after the @", "ann@", false},
        {"angle brackets", "<ann@example.org>", false},
        {"an accent", QString::fromUtf8("jörg@example.org"), false},
        {"another script", QString::fromUtf8("почта@пример.рф"), false},
        {"a dot at the start", ".ann@example.org", false},
        {"two dots", "ann..lee@example.org", false},
        {"an empty label", "ann@example..org", false},
        {"a label ending in a hyphen", "ann@example-.org", false},
        {"a local part of 65 characters", QString(65, QLatin1Char('a')) + "@example.org", false},
        {"empty", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(protocol::posting::is_mailbox(c.address), c.mailbox) << c.why;
}

}  // namespace
