// The highscores window mails the player's entries that would enter the
// website's table, and keeps a journal of what it has posted.
#include "dialogs/HighscoresDialog.h"
#include "dialogs/HighscoresOwner.h"
#include "dialogs/PlayerNameDialog.h"
#include "platform/Deployment.h"
#include "platform/MessageBox.h"
#include "platform/SmtpClient.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>

namespace {
using Failure = platform::SmtpClient::Failure;

const QString kErrorCaption = QStringLiteral("Error while posting highscores");

// One sentence per kind of failure.
QString posting_failure_text(Failure failure)
{
    switch (failure) {
    case Failure::TimedOut: return QStringLiteral("The mail server did not answer in time, please try again later.");
    case Failure::ConnectionClosed:
        return QStringLiteral("The mail server closed the connection before your highscores were posted, please "
                              "try again later.");
    case Failure::Refused: return QStringLiteral("The mail server refused your highscores, please try again later.");
    case Failure::ProtocolError:
        return QStringLiteral("The mail server did not follow the mail protocol, so your highscores were not "
                              "posted.");
    case Failure::AddressNotUsable:
        return QStringLiteral("Your e-mail address cannot be used for posting, please check it.");
    // This also covers failures that have no sentence of their own. A cancel does not get this
    // far, because send_mail() shows no box for it.
    default: return QStringLiteral("Please check your internet connection");
    }
}

// What the player typed never carries a line break or another control
// character into the mail.
QString without_control_characters(QString text)
{
    // A tab goes as well, and nothing is put in place of what is removed: "Ann", a line break and
    // "Lee" become "AnnLee".
    text.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    return text;
}

// "host" or "host:port".
std::pair<QString, quint16> relay_address()
{
    const QString relay = Deployment::smtpRelayHost();
    // "relay:2525" gives the host "relay" and port 2525. Without a colon, or when the part after
    // the last one is not a number from 1 to 65535, the whole text is taken as the host with port
    // 25, the standard SMTP port.
    const qsizetype colon = relay.lastIndexOf(QLatin1Char(':'));
    bool number = false;
    const uint port = colon < 0 ? 0 : relay.mid(colon + 1).toUInt(&number);
    if (number && port > 0 && port < 65536)
        return {relay.left(colon), static_cast<quint16>(port)};
    return {relay, 25};
}
}  // namespace

void HighscoresDialog::create_smtp_client()
{
    // The client asks for the message text through onGetData, one line at a time, so mail_lines
    // must be complete before send_mail() starts and stay unchanged until it ends.
    SmtpClient = std::make_unique<platform::SmtpClient>();
    SmtpClient->onDisplay = [this](const QString& line) { SmtpClientDisplay(line); };
    SmtpClient->onGetData = [this](int line_num, QString& line, int max_len, bool& more) {
        SmtpClientGetData(line_num, line, max_len, more);
    };
}

void HighscoresDialog::post_highscores()
{
    const bool regular = owner_.regular_mode();
    // The list is replaced, not extended, so a second attempt after a failure does not carry the
    // lines of the first. The order is fixed: four heading lines, the address, then one line for
    // each entry.
    mail_lines
        = QStringList{regular ? QStringLiteral("regular mode highscore") : QStringLiteral("difficult mode highscore"),
                      QStringLiteral("Version: ") + owner_.VersionText(),
                      QStringLiteral("Color Depth: %1").arg(owner_.ColorDepth()), QString(34, QLatin1Char('_'))};
    PlayerNameDialog* dialog = owner_.name_dialog();
    dialog->prepare_extra_information_mode();
    dialog->exec();
    dialog->end_extra_information_mode();
    // The address is also trimmed because it goes into the sender fields, where a stray space
    // would become part of it. The country appears only in the text of the entry lines.
    const QString address = without_control_characters(dialog->Edit2->text()).trimmed();
    const QString country = without_control_characters(dialog->Edit3->text());

    std::tie(SmtpClient->host, SmtpClient->port) = relay_address();
    mail_lines << address;
    SmtpClient->hdrFrom = address;
    SmtpClient->fromName = address;
    SmtpClient->hdrTo = Deployment::highscoreMailbox();
    SmtpClient->hdrSubject = regular ? QStringLiteral("regular Orbeline 2.1 highscore")
                                     : QStringLiteral("diffcult Orbeline 2.1 highscore");
    SmtpClient->signOn = Deployment::smtpSignon();
    SmtpClient->recipients = QStringList{Deployment::highscoreMailbox(), Deployment::secondMailbox()};
    // A negative position means there is nothing to post in that place. Any other must be a valid
    // index into website_entries, which is not checked here.
    for (int position : post_positions) {
        if (position < 0)
            continue;
        const score& entry = website_entries[position];
        // Name and country are filled in by a single arg() call with two strings, which replaces
        // both in one pass. With separate calls, a name containing "%3" would have the country put
        // into it.
        mail_lines << QStringLiteral("%1 points  by %2 from %3")
                          .arg(entry.points)
                          .arg(without_control_characters(entry.name), country);
    }
    send_mail();
}

// The posting counts only when the relay has accepted the whole message. A
// cancel (the window closed) ends it without a word; a message the relay had
// already accepted is still recorded.
void HighscoresDialog::send_mail()
{
    cancelled_ = false;
    post_button->setEnabled(false);
    // open() can take a while, so cancelled_ is tested again before mail(): a window closed during
    // the connection sends nothing.
    const bool connected = SmtpClient->open();
    const bool accepted = connected && !cancelled_ && SmtpClient->mail();
    // The failure is read before quit(), so the message tells what went wrong with the posting and
    // not how the goodbye went.
    const Failure failure = SmtpClient->failure();
    SmtpClient->quit();
    // After an accepted message the button stays off, so the same entries are not mailed twice;
    // after a failure it comes back for another try.
    post_button->setEnabled(!accepted);
    if (accepted) {
        record_posting(!cancelled_);
        return;
    }
    if (!cancelled_ && failure != Failure::Cancelled)
        platform::showErrorBox(this, kErrorCaption, posting_failure_text(failure));
}

void HighscoresDialog::record_posting(bool tell_player)
{
    // The whole journal is written anew from posted_keys, one UTF-8 line per key. QSaveFile
    // replaces the old journal only in commit(), so a failure on the way leaves the earlier record
    // intact.
    QSaveFile journal(posted_file());
    bool written = journal.open(QIODevice::WriteOnly);
    for (const QString& key : posted_keys)
        written = written && journal.write((key + QStringLiteral("\r\n")).toUtf8()) >= 0;
    written = written && journal.commit();
    // The offered keys are forgotten only once the journal is on disk; after a failed write they
    // remain.
    if (written)
        offered_keys_.clear();
    post_button->setEnabled(false);
    if (!tell_player)
        return;
    // The mail has gone out by now, so the caption still reports success and only the text tells
    // of the missing record.
    if (!written) {
        platform::showErrorBox(this, QStringLiteral("Your score has been successfully posted"),
                               QStringLiteral("The score should be on the website within a few days, but it could "
                                              "not be recorded in ")
                                   + posted_file() + QStringLiteral(", so it may be offered for posting again."));
        return;
    }
    platform::showPlainBox(this, QStringLiteral("Your score has been successfully posted"),
                           QStringLiteral("The score should be on the website within a few days"));
}

void HighscoresDialog::SmtpClientDisplay(const QString& line)
{
    DisplayMemo->appendPlainText(line);
}

void HighscoresDialog::SmtpClientGetData(int line_num, QString& line, int max_len, bool& more)
{
    // Lines are counted from 1: with seven lines, requests 1 to 7 are answered and request 8 sets
    // more to false, which ends the text. For an answered line more is left as the caller set it.
    if (line_num > mail_lines.size()) {
        more = false;
        return;
    }
    line = mail_lines[line_num - 1];
    // The line is kept shorter than max_len, not equal to it: with a limit of 100 at most 99
    // characters remain.
    if (line.size() >= max_len)
        line.truncate(max_len - 1);
}
