// With the English translation loaded, the four windows speak English: every text the
// translation file knows shows translated, and every caption shows whole, narrowed by
// the stretch the build worked out for its English text.
#include "program_fixture.h"

#include "ui/windows/fuchsjagd.h"

#include "ui/look/caption_fit.h"
#include "ui/look/captions.h"
#include "ui/widgets/fitted_label.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>

namespace tamrelo::e2e {
namespace {

// The German texts whose English differs, from the translation file.
QSet<QString> germanTexts() {
  QSet<QString> german;
  QFile file(QStringLiteral(TAMRELO_TS_FILE));
  if (!file.open(QIODevice::ReadOnly)) return german;
  QXmlStreamReader xml(&file);
  QString source;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"source") source = xml.readElementText();
    if (xml.name() == u"translation" && xml.readElementText() != source) german << source;
  }
  return german;
}

// Every text a user or a screen reader meets in `window`: titles, captions, buttons,
// menus and accessible names.
QStringList textsOf(QWidget* window) {
  QStringList texts{window->windowTitle()};
  for (QWidget* w : window->findChildren<QWidget*>()) {
    texts << w->accessibleName() << w->accessibleDescription();
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
  }
  for (QAction* action : window->findChildren<QAction*>()) texts << action->text();
  for (QMenu* menu : window->findChildren<QMenu*>()) texts << menu->title();
  texts.removeAll(QString());
  return texts;
}

class EnglishProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(translator_.load(QStringLiteral(":/i18n/tamrelo_en.qm")));
    QCoreApplication::installTranslator(&translator_);
    ProgramTest::SetUp();
    form3()->show();
    form2()->show();
    // Makes the hunt window, which begins a hunt from the main window's fields.
    form1()->Fuchsjagd1->trigger();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    QCoreApplication::removeTranslator(&translator_);
  }

  QList<QWidget*> windows() const { return {form1(), form2(), form3(), program->Form4()}; }

 private:
  QTranslator translator_;
};

TEST_F(EnglishProgramTest, NoWindowShowsAGermanText) {
  const QSet<QString> german = germanTexts();
  ASSERT_GT(german.size(), 50) << "the translation file was not read";
  for (QWidget* window : windows()) {
    SCOPED_TRACE(window->objectName().toStdString());
    for (const QString& text : textsOf(window)) {
      EXPECT_FALSE(german.contains(text)) << text.toStdString();
    }
  }
}

TEST_F(EnglishProgramTest, EveryCaptionShowsWholeInEnglish) {
  for (QWidget* window : windows()) {
    const QImage screenshot = window->grab().toImage();  // paints every caption
    ASSERT_FALSE(screenshot.isNull());
  }
  for (const ui::Caption* caption : ui::labels::kAll) {
    SCOPED_TRACE(caption->name);
    EXPECT_TRUE(ui::FittedLabel::builtStretchFor(*caption).has_value() ||
                ui::builtStretches().empty())
        << "the build worked out no stretch for " << ui::shownText(*caption).toStdString();
  }
  for (QWidget* window : windows()) {
    for (auto* label : window->findChildren<ui::FittedLabel*>()) {
      SCOPED_TRACE(label->objectName().toStdString() + " " + label->text().toStdString());
      // A line that wraps (the hunt's plan with what to heed) shows whole on the lines it
      // is given; any other on its one line.
      if (label->wordWrap()) {
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
      } else {
        EXPECT_TRUE(ui::showsWhole(label->font(), label->text(), label->contentsRect().width()));
      }
    }
  }
}

}  // namespace
}  // namespace tamrelo::e2e
