// The short messages a member keeps: the rules of the list, the input box's menu, and the
// editor keeping a list on the messenger server, where the next sign-in finds it.
#include "chatmembers.h"
#include "widgetkit.h"

#include "messenger/chat/hotkeyedit.h"
#include "messenger/chat/inputboxmenu.h"
#include "messenger/chat/macroeditor.h"
#include "messenger/chat/macroinfo.h"
#include "messenger/core/messengercontext.h"
#include "messenger/friends/homeexpandwidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MacroListRules, APhraseNeedsTextAndAnUnusedHotKeyAndRoom)
{
    const std::vector<MacroInfo> list{{"hello", "Ctrl+1"}};
    struct Case { const char* what; MacroInfo item; bool refused; };
    const Case cases[] = {{"a new key", {"bye", "Ctrl+2"}, false},
                          {"no text", {"  ", "Ctrl+3"}, true},
                          {"no key", {"bye", ""}, true},
                          {"a key in use", {"bye", "Ctrl+1"}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(!MacroInfo::refusal(list, c.item).isEmpty(), c.refused) << c.what;
    const std::vector<MacroInfo> full(MacroInfo::kMaxPhrases, MacroInfo("x", "y"));
    EXPECT_FALSE(MacroInfo::refusal(full, {"one more", "Ctrl+9"}).isEmpty()) << "a full list";
    const HV::Messenger::ShortMsgInfoList stored = MacroInfo::toShortMessages(list);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().key, "Ctrl+1");
    EXPECT_EQ(MacroInfo::fromShortMessages(stored).front().first, "hello") << "kept the way it is read back";
}

TEST(InputBoxMenuTest, CopyPasteAndTheShortMessagesAsTheBoxAllows)
{
    struct Case { InputBoxMenu::State state; std::vector<bool> enabled; };
    const Case cases[] = {{{false, false, false}, {false, false, false, false, true}},
                          {{true, true, true}, {true, true, false, true, true}}};
    for (const Case& c : cases) {
        const auto entries = InputBoxMenu::entries(c.state);
        ASSERT_EQ(entries.size(), c.enabled.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i].second, c.enabled[i]) << entries[i].first.toStdString();
    }
    EXPECT_EQ(InputBoxMenu::choiceOf(0), InputBoxMenu::Copy);
    EXPECT_EQ(InputBoxMenu::choiceOf(1), InputBoxMenu::Paste);
    EXPECT_EQ(InputBoxMenu::choiceOf(4), InputBoxMenu::EditShortMessages);
    EXPECT_EQ(InputBoxMenu::choiceOf(9), InputBoxMenu::Nothing);
}

TEST(MacroEditorTest, AMemberDefinesAPhraseThatTheServerKeeps)
{
    MessengerWorld world;
    world.addMember(551, "Keeper");
    ASSERT_TRUE(world.start()) << world.errorString().toStdString();
    {
        Member keeper(world, 551);
        ASSERT_TRUE(keeper.connected());
        MacroEditor editor(nullptr, {});
        editor.show();
        editor.phraseField()->setText(QString::fromUtf8(u8"곧 갈게요"));
        editor.hotKeyField()->setFocus();
        QTest::keyClick(editor.hotKeyField(), Qt::Key_1, Qt::ControlModifier);
        ASSERT_FALSE(editor.hotKeyField()->text().isEmpty()) << "the pressed keys are the hot key";
        editor.addButton()->click();
        ASSERT_EQ(editor.items().size(), 1u);
        editor.phraseField()->setText("again");
        QTest::keyClick(editor.hotKeyField(), Qt::Key_1, Qt::ControlModifier);
        editor.addButton()->click();
        EXPECT_EQ(editor.items().size(), 1u) << "a hot key in use is refused";
        EXPECT_FALSE(editor.note().isEmpty()) << "and the editor says why";
        QSignalSpy kept(keeper.bridge(), &HVMsgLibInterface::signal_OnSetShortMsgList);
        MacroEditor::store(editor.items());
        EXPECT_EQ(getMessengerContext()->homeWidget->shortMessages().size(), 1u) << "the chats read it at once";
        ASSERT_TRUE(kept.count() > 0 || kept.wait(10000)) << "the server answers the save";
        EXPECT_TRUE(kept.first().first().toBool());
    }
    Member next(world, 551);
    ASSERT_TRUE(next.connected());
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.messenger->mediator()->expandWidget()->shortMsgList.size() == 1; },
                                10000))
        << "the next sign-in finds the phrase";
    EXPECT_EQ(next.messenger->mediator()->expandWidget()->shortMsgList.front().value, u8"곧 갈게요");
}

// The editor reads whole in English and Korean: the note under the fields is a line of text, not
// a framed box that looks like a field; the hot key's hint fits its field; a close button ends it
// as CANCEL does.
TEST(MacroEditorTest, TheEditorReadsWholeAndHasAClose)
{
    quarn::test::WidgetKitEnv kit;
    for (const QString& qm : {QString(), QStringLiteral(":/language/hvmessenger_ko.qm")}) {
        const quarn::test::ScopedTranslation language(qm);
        ASSERT_TRUE(language.loaded) << qPrintable(qm);
        {
            MacroEditor editor(nullptr, {{"On my way", "Ctrl+1"}});
            editor.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
            HotKeyEdit* key = editor.hotKeyField();
            const QMargins text = key->textMargins();
            const int room = key->contentsRect().width() - text.left() - text.right() - 8;  // the frame's own inset
            EXPECT_LE(key->fontMetrics().horizontalAdvance(key->placeholderText()), room)
                << qPrintable(qm) << ": the hint fits";
            const QImage note = editor.noteLabel()->grab().toImage();
            EXPECT_EQ(note.pixelColor(0, note.height() / 2), note.pixelColor(note.width() / 2, note.height() / 2))
                << qPrintable(qm) << ": an empty note shows nothing, no frame";
            const QString shots = qEnvironmentVariable("QUARN_SCREENSHOT_DIR");
            if (!shots.isEmpty()) {
                editor.phraseField()->setText("again");
                QTest::keyClick(editor.hotKeyField(), Qt::Key_1, Qt::ControlModifier);
                editor.addButton()->click();  // a hot key in use: the note says so
                QTest::qWait(300);
                const QRect area = editor.frameGeometry();
                QGuiApplication::primaryScreen()
                    ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                    .save(shots + (qm.isEmpty() ? "/messenger-shortmessages-en.png" : "/messenger-shortmessages-ko.png"));
            }
            ASSERT_NE(editor.closeButton(), nullptr);
            EXPECT_TRUE(editor.closeButton()->isVisible());
            QSignalSpy saved(&editor, &MacroEditor::signal_Saved);
            editor.closeButton()->click();
            EXPECT_EQ(editor.result(), QDialog::Rejected);
            EXPECT_EQ(saved.count(), 0) << "closing keeps nothing";
        }
    }
}

} // namespace
