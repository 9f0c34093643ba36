#include "scores/LocalTable.h"
#include "scores/THighscores.h"
#include "scores/Tname_enter.h"
#include "support/LocalServer.h"
#include "support/ShellFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <vector>

namespace {

QString source(const char* name)
{
    return QDir(QStringLiteral(ORBELINE_TEST_SOURCE_DIR)).filePath(name);
}

// A page of the website's layout whose nine rows have 1000, 900, ... 200 points.
QByteArray website_page(const QString& first_name)
{
    QStringList lines{"<html><body><table>", "<!-- first row -->"};
    for (int k = 0; k < 9; ++k) {
        const QString name = k == 0 ? first_name : QString("Web%1").arg(k);
        lines << "<TR>"
              << QString("<TD><!--poi-->%1</TD><TD><!--nam-->%2</TD><TD><!--cou-->Iceland</TD>")
                     .arg(1000 - 100 * k)
                     .arg(name)
              << "</TR>";
    }
    lines << "</table></body></html>";
    return lines.join("\r\n").toUtf8();
}

class WebsiteExchangeTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        write_page("beg_hsc.htm", website_page("RegularBest"));
        write_page("reg_hsc.htm", website_page("DifficultBest"));
        web = std::make_unique<LocalServer>(source("web_folder.py"), QStringList{site.path()});
        qputenv("ORBELINE_HIGHSCORE_SITE", QString("127.0.0.1:%1/").arg(web->port()).toUtf8());
        QFile::remove(THighscores::posted_file());
        start();
        window = form->Highscores;
        QStringList list = LocalTable::default_list();
        list[0] = LocalTable::entry_start(1, 5000) + "Ann";
        window->set_local_list(list);
    }

    void TearDown() override
    {
        qunsetenv("ORBELINE_HIGHSCORE_SITE");
        qunsetenv("ORBELINE_SMTP_RELAY_HOST");
        ShellFixture::TearDown();
    }

    void write_page(const QString& name, const QByteArray& bytes)
    {
        QFile file(site.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Opens the highscores window and lets `inside` click in it.
    void in_window(const std::function<void()>& inside)
    {
        modal.then_opening_more([inside](QDialog* d) {
            inside();
            d->done(1);
        });
        form->Highs->trigger();
        EXPECT_TRUE(modal.all_answered());
    }

    void fill_posting_dialog(const QString& address, const QString& country)
    {
        modal.then([address, country](QDialog* d) {
            auto* dialog = static_cast<Tname_enter*>(d);
            EXPECT_EQ(dialog->windowTitle(), "Posting Your Highscores To The Internet");
            EXPECT_TRUE(dialog->Edit1->isHidden());
            dialog->Edit2->clear();
            dialog->Edit3->clear();
            dialog->Edit2->setText(address);
            EXPECT_FALSE(dialog->okbtn->isEnabled());
            dialog->Edit3->setText(country);
            dialog->okbtn->click();
        });
    }

    QStringList log() const { return window->DisplayMemo->toPlainText().split('\n'); }

    QTemporaryDir site;
    std::unique_ptr<LocalServer> web;
    THighscores* window = nullptr;
};

TEST_F(WebsiteExchangeTest, TheButtonFetchesThePageOfTheSelectedMode)
{
    const struct {
        bool regular;
        const char* first_name;
    } cases[] = {{true, "RegularBest"}, {false, "DifficultBest"}};
    for (const auto& c : cases) {
        form->engine->regular_mode = c.regular;
        window->forget_page();
        in_window([&] { window->post_button->click(); });
        EXPECT_TRUE(window->Display->toPlainText().startsWith(QString("1000      ") + c.first_name)) << c.first_name;
        EXPECT_TRUE(log().contains("StatusCode = 200"));
        EXPECT_EQ(log().filter(QRegularExpression("^hdr>Content-Length: \\d+$")).size(), 1);
        EXPECT_TRUE(log().contains("RequestDone Error = 0"));
        EXPECT_EQ(window->post_positions[0], 0);  // Ann's 5000 points lead the table
        EXPECT_EQ(window->post_button->text(), "Post My Highscores To The Homepage!");
        EXPECT_TRUE(window->post_button->isEnabled());
    }
}

TEST_F(WebsiteExchangeTest, FailedFetchesSayWhyAndTheButtonFetchesAgain)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closed_port = closed.serverPort();
    closed.close();
    const struct {
        const char* why;
        QString site;
        QString status;
    } cases[] = {
        {"missing page", QString("127.0.0.1:%1/nowhere/").arg(web->port()), "StatusCode   = 404"},
        {"refused connection", QString("127.0.0.1:%1/").arg(closed_port), "StatusCode   = 404"},
    };
    for (const auto& c : cases) {
        qputenv("ORBELINE_HIGHSCORE_SITE", c.site.toUtf8());
        in_window([&] { window->post_button->click(); });
        EXPECT_TRUE(window->Display->toPlainText().startsWith("Highscore retrieval failed, please check your"))
            << c.why;
        const qsizetype failed = log().indexOf("GET Failed !");
        ASSERT_GE(failed, 0) << c.why;
        EXPECT_EQ(log().value(failed + 1), c.status) << c.why;
        EXPECT_TRUE(log().value(failed + 2).startsWith("ReasonPhrase = ")) << c.why;
        EXPECT_TRUE(window->page_lines.isEmpty()) << c.why;
        EXPECT_TRUE(window->post_button->isEnabled()) << c.why;
    }
}

TEST_F(WebsiteExchangeTest, PostingMailsTheEntriesAndRecordsThemOnce)
{
    LocalServer mail(source("../smtp/smtp_server.py"), {"accept"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    QStringList list = window->local_list();
    list[1] = LocalTable::entry_start(2, 950) + "Bo";
    window->set_local_list(list);
    in_window([&] {
        window->post_button->click();
        fill_posting_dialog("ann@example.org", "Norway");
        window->post_button->setFocus(Qt::MouseFocusReason);  // as the player's click gives it
        window->post_button->click();
        // The disabled button hands the focus on, never to the log or the page
        // below the visible area, where keys would be typed unseen.
        for (const QWidget* hidden : {window->DisplayMemo, window->source_display})
            EXPECT_NE(window->focusWidget(), hidden);
    });
    EXPECT_EQ(error_boxes,
              QStringList{"Your score has been successfully posted: The score should be on the website "
                          "within a few days"});
    EXPECT_FALSE(window->post_button->isEnabled());

    const QStringList delivered = mail.output_lines();
    ASSERT_EQ(delivered.size(), 1);
    const QJsonObject message = QJsonDocument::fromJson(delivered[0].toUtf8()).object();
    EXPECT_EQ(message["mail_from"].toString(), "ann@example.org");
    EXPECT_EQ(message["rcpt_tos"].toArray().size(), 2);
    const QString data = message["data"].toString();
    EXPECT_TRUE(data.contains("Subject: regular Orbeline 2.1 highscore\r\n"));
    EXPECT_TRUE(data.contains("\r\n\r\nregular mode highscore\r\nVersion: 2.51\r\nColor Depth: "));
    EXPECT_TRUE(data.contains("__________________________________\r\nann@example.org\r\n"
                              "5000 points  by Ann from Norway\r\n950 points  by Bo from Norway\r\n"));

    QFile journal(THighscores::posted_file());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_EQ(journal.readAll(), "5000 Ann\r\n950 Bo\r\n");

    in_window([&] { EXPECT_FALSE(window->post_button->isEnabled()); });  // nothing left to offer
}

TEST_F(WebsiteExchangeTest, ARefusedOrFailedPostingRecordsNothing)
{
    const char* modes[] = {"refuse-data", "hangup"};
    for (const char* mode : modes) {
        LocalServer mail(source("../smtp/smtp_server.py"), {mode});
        qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
        error_boxes.clear();
        window->forget_page();
        in_window([&] {
            window->post_button->click();
            fill_posting_dialog("ann@example.org", "Norway");
            window->post_button->click();
        });
        ASSERT_EQ(error_boxes.size(), 1) << mode;
        EXPECT_TRUE(error_boxes[0].startsWith("Error while posting highscores: ")) << mode;
        EXPECT_FALSE(QFile::exists(THighscores::posted_file())) << mode;
        EXPECT_TRUE(window->post_button->isEnabled()) << mode;
    }
}

TEST_F(WebsiteExchangeTest, TheButtonIsOffWhileThePageIsFetchedAndWhileTheMailIsSent)
{
    // A web server of our own answers only once it has seen the button.
    QTcpServer slow_site;
    ASSERT_TRUE(slow_site.listen(QHostAddress::LocalHost));
    std::vector<bool> enabled_while_fetching;
    QObject::connect(&slow_site, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = slow_site.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
            if (!socket->peek(4096).contains("\r\n\r\n"))
                return;
            socket->readAll();
            enabled_while_fetching.push_back(window->post_button->isEnabled());
            const QByteArray page = website_page("SlowBest");
            socket->write("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(page.size()) + "\r\n\r\n" + page);
            socket->disconnectFromHost();
        });
    });
    qputenv("ORBELINE_HIGHSCORE_SITE", QString("127.0.0.1:%1/").arg(slow_site.serverPort()).toUtf8());

    LocalServer mail(source("../smtp/smtp_server.py"), {"accept"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    std::vector<bool> enabled_while_mailing;
    in_window([&] {
        window->post_button->click();
        ASSERT_TRUE(window->post_button->isEnabled());
        fill_posting_dialog("ann@example.org", "Norway");
        const QMetaObject::Connection logging
            = QObject::connect(window->DisplayMemo, &QPlainTextEdit::textChanged,
                               [&] { enabled_while_mailing.push_back(window->post_button->isEnabled()); });
        window->post_button->click();
        QObject::disconnect(logging);
    });
    EXPECT_EQ(enabled_while_fetching, std::vector<bool>{false});
    EXPECT_TRUE(window->Display->toPlainText().startsWith("1000      SlowBest"));
    ASSERT_FALSE(enabled_while_mailing.empty());
    EXPECT_EQ(std::count(enabled_while_mailing.begin(), enabled_while_mailing.end(), true), 0);
    EXPECT_EQ(mail.output_lines().size(), 1);
}

TEST_F(WebsiteExchangeTest, APostingThatCannotBeRecordedSaysSo)
{
    LocalServer mail(source("../smtp/smtp_server.py"), {"accept"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    ASSERT_TRUE(QDir().mkpath(THighscores::posted_file()));  // a folder where the journal should be
    in_window([&] {
        window->post_button->click();
        fill_posting_dialog("ann@example.org", "Norway");
        window->post_button->click();
    });
    QDir(THighscores::posted_file()).removeRecursively();
    ASSERT_EQ(error_boxes.size(), 1);
    EXPECT_TRUE(error_boxes[0].startsWith("Your score has been successfully posted: The score should be on the "
                                          "website within a few days, but it could not be recorded in "));
    EXPECT_TRUE(error_boxes[0].endsWith(", so it may be offered for posting again."));
    EXPECT_EQ(mail.output_lines().size(), 1);
}

}  // namespace
