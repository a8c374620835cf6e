// SPDX-License-Identifier: GPL-3.0-or-later
// The program loads the user's font configuration itself at start-up: it must
// be exactly the configuration fontconfig's own start makes, the user's own
// rules included, so every font and every fallback comes out the same.
#include "ui/desktop/font_configuration.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

using namespace sumbreeze::ui;

namespace {

QStringList strings(FcStrList* list) {
  QStringList result;
  if (!list) return result;
  while (FcChar8* s = FcStrListNext(list)) result << QString::fromUtf8(reinterpret_cast<char*>(s));
  FcStrListDone(list);
  return result;
}

// The fonts that `config` gives for `request`, best first, as the fallback
// list a text engine walks: file and face index of each.
QStringList fontsFor(FcConfig* config, const char* request) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* sorted = FcFontSort(config, pattern, FcTrue, nullptr, &result);
  QStringList fonts;
  for (int i = 0; sorted && i < sorted->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file);
    FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
    fonts << QString::fromUtf8(reinterpret_cast<char*>(file)) + u'#' + QString::number(index);
  }
  if (sorted) FcFontSetDestroy(sorted);
  FcPatternDestroy(pattern);
  return fonts;
}

QString bestFamily(FcConfig* config, const char* request) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcChar8* family = nullptr;
  QString name;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
    name = QString::fromUtf8(reinterpret_cast<char*>(family));
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return name;
}

const char* const kRequests[] = {
    "Times New Roman:bold:size=72",  // the problem's numbers
    "Times New Roman:size=12",       // the score window
    "Liberation Sans:size=9.75",     // the dialogs and the test sheet
    "sans-serif",                    // the menus
    "monospace",
    ":lang=zh-cn",  // text no installed Latin face can show: the fallback
};

}  // namespace

class FontConfigurationTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QByteArray savedFile_;
  QByteArray savedHome_;
  QByteArray savedConfigHome_;

  // A configuration file of the user's own in the temporary folder.
  QByteArray writeConfiguration(const char* name, const QByteArray& body) {
    const QString path = dir_.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        "<fontconfig>\n" +
        body + "\n</fontconfig>\n");
    return path.toLocal8Bit();
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    QVERIFY(!qEnvironmentVariableIsSet("FC_DEBUG"));
    savedFile_ = qgetenv("FONTCONFIG_FILE");
    savedHome_ = qgetenv("HOME");
    savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
  }

  // The questions about the current configuration start fontconfig's
  // default one, as Qt's font database does in the program; it holds memory
  // until fontconfig is finished with.
  void cleanupTestCase() { FcFini(); }

  void cleanup() {
    qunsetenv("FC_DEBUG");
    for (auto [name, saved] :
         {std::pair{"FONTCONFIG_FILE", &savedFile_}, std::pair{"HOME", &savedHome_},
          std::pair{"XDG_CONFIG_HOME", &savedConfigHome_}}) {
      if (saved->isNull()) {
        qunsetenv(name);
      } else {
        qputenv(name, *saved);
      }
    }
  }

  // The dialogs ask for an old sans serif face by name. The program puts the
  // metric-compatible face in its place only where no rule chooses one: a
  // user's own rule for that face, or for sans-serif, which it falls back to,
  // is kept.
  void dialogsFaceFollowsTheUsersRules_data() {
    QTest::addColumn<QByteArray>("rule");  // the user's fonts.conf; empty: none
    QTest::addColumn<bool>("named");
    QTest::newRow("no rules of the user's own") << QByteArray() << false;
    QTest::newRow("a face preferred for sans-serif")
        << QByteArray(
               "<alias><family>sans-serif</family><prefer><family>DejaVu "
               "Sans</family></prefer></alias>")
        << true;
    QTest::newRow("a face for the declared face")
        << QByteArray(
               "<match target=\"pattern\"><test name=\"family\"><string>MS Sans "
               "Serif</string></test><edit name=\"family\" mode=\"assign\" "
               "binding=\"strong\"><string>DejaVu Sans</string></edit></match>")
        << true;
    QTest::newRow("a face for serif only")
        << QByteArray(
               "<alias><family>serif</family><prefer><family>DejaVu "
               "Serif</family></prefer></alias>")
        << false;
  }

  void dialogsFaceFollowsTheUsersRules() {
    QFETCH(QByteArray, rule);
    QFETCH(bool, named);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    if (!rule.isEmpty()) {
      QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config/fontconfig")));
      QFile file(home.filePath(QStringLiteral("config/fontconfig/fonts.conf")));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(
          "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM "
          "\"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n" +
          rule + "\n</fontconfig>\n");
    }
    QCOMPARE(fontConfigurationNamesFace("MS Sans Serif"), named);
  }

  void sameAsFontconfigsOwn_data() {
    QTest::addColumn<QByteArray>("file");  // FONTCONFIG_FILE; empty: the system's
    QTest::addColumn<QString>("serif");    // the family "Times New Roman" gets

    QTest::newRow("the system's configuration")
        << QByteArray() << QStringLiteral("Liberation Serif");
    // A user who prefers another face for "Times New Roman", on top of the
    // system's configuration.
    QTest::newRow("a user's own rule")
        << writeConfiguration("own.conf",
                              "<include>/etc/fonts/fonts.conf</include>\n"
                              "<match target=\"pattern\"><test name=\"family\"><string>Times New "
                              "Roman</string></test><edit name=\"family\" mode=\"prepend\" "
                              "binding=\"strong\"><string>DejaVu Serif</string></edit></match>")
        << QStringLiteral("DejaVu Serif");
  }

  void sameAsFontconfigsOwn() {
    QFETCH(QByteArray, file);
    QFETCH(QString, serif);
    if (file.isEmpty()) {
      qunsetenv("FONTCONFIG_FILE");
    } else {
      qputenv("FONTCONFIG_FILE", file);
    }
    FcConfig* own = FcInitLoadConfigAndFonts();
    FcConfig* ours = loadUserFontConfiguration();
    QVERIFY(own);
    QVERIFY(ours);

    QCOMPARE(strings(FcConfigGetConfigFiles(ours)), strings(FcConfigGetConfigFiles(own)));
    QCOMPARE(strings(FcConfigGetCacheDirs(ours)), strings(FcConfigGetCacheDirs(own)));
    QCOMPARE(strings(FcConfigGetFontDirs(ours)), strings(FcConfigGetFontDirs(own)));
    QCOMPARE(FcConfigGetFonts(ours, FcSetSystem)->nfont, FcConfigGetFonts(own, FcSetSystem)->nfont);
    for (const char* request : kRequests) {
      const QStringList fonts = fontsFor(ours, request);
      QVERIFY2(!fonts.isEmpty(), request);
      QCOMPARE(fonts, fontsFor(own, request));
    }
    QCOMPARE(bestFamily(ours, "Times New Roman:bold:size=72"), serif);

    FcConfigDestroy(ours);
    FcConfigDestroy(own);
  }

  // Anything fontconfig's own start would mend with a fallback, and its
  // debugging output, are left to it.
  void leavesToFontconfigsOwnStart_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    const QByteArray file = "FONTCONFIG_FILE";
    QTest::newRow("no such file") << file
                                  << dir_.filePath(QStringLiteral("missing.conf")).toLocal8Bit();
    QTest::newRow("not well formed")
        << file << writeConfiguration("broken.conf", "<dir>/usr/share/fonts");
    QTest::newRow("no cache folder")
        << file << writeConfiguration("nocache.conf", "<dir>/usr/share/fonts</dir>");
    QTest::newRow("debugging output") << QByteArray("FC_DEBUG") << QByteArray("1024");
  }

  void leavesToFontconfigsOwnStart() {
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    qputenv(variable.constData(), value);
    FcConfig* ours = loadUserFontConfiguration();
    QVERIFY(!ours);
  }
};

QTEST_APPLESS_MAIN(FontConfigurationTest)
#include "font_configuration_test.moc"
