#pragma once
// The home's fixed lengths, opacities and times, for its views.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vorn::ui {

class HomeLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
#define VORN_HOME_LOOK(name, value) \
  Q_PROPERTY(double name READ name CONSTANT) \
 public:                                     \
  double name() const { return value; }      \
                                             \
 private:
  VORN_HOME_LOOK(dimOpacity, 0.45)
  VORN_HOME_LOOK(backOpacity, 0.55)
  VORN_HOME_LOOK(backOpacityReduced, 0.35)
  VORN_HOME_LOOK(quickMs, 160)
  VORN_HOME_LOOK(reducedMs, 180)
  VORN_HOME_LOOK(cornerInset, 32)
  VORN_HOME_LOOK(cornerSpacing, 8)
  VORN_HOME_LOOK(cornerButton, 44)
  VORN_HOME_LOOK(headlineHeight, 34)
  VORN_HOME_LOOK(headlineSize, 23)
  VORN_HOME_LOOK(headlineOpacity, 0.88)
  VORN_HOME_LOOK(headlineTracking, -0.228)
  VORN_HOME_LOOK(headlineShrink, 0.85)
  VORN_HOME_LOOK(columnSpacing, 24)
  VORN_HOME_LOOK(underBarHeight, 40)
  VORN_HOME_LOOK(toastBottom, 24)
  VORN_HOME_LOOK(toastAboveComposer, 12)
  VORN_HOME_LOOK(sheetWidth, 440)
  VORN_HOME_LOOK(sheetRadius, 24)
  VORN_HOME_LOOK(sheetPadding, 20)
  VORN_HOME_LOOK(sheetSpacing, 12)
  VORN_HOME_LOOK(markSize, 26)
  VORN_HOME_LOOK(smallMark, 16)
  VORN_HOME_LOOK(paneRadius, 28)
  VORN_HOME_LOOK(paneOpacity, 0.45)
  VORN_HOME_LOOK(paneInset, 12)
  VORN_HOME_LOOK(chatTop, 112)
  VORN_HOME_LOOK(faceSize, 28)
  VORN_HOME_LOOK(faceGap, 3)
  VORN_HOME_LOOK(facePairWidth, 42)
  VORN_HOME_LOOK(menuFaceSize, 22)
  VORN_HOME_LOOK(menuFacePairWidth, 33)
  VORN_HOME_LOOK(menuGap, 6)
  VORN_HOME_LOOK(switchHeight, 44)
  VORN_HOME_LOOK(switchLeading, 8)
  VORN_HOME_LOOK(switchTrailing, 14)
  VORN_HOME_LOOK(switchTitleMax, 170)
  VORN_HOME_LOOK(switchChevron, 10)
  VORN_HOME_LOOK(liftScale, 1.02)
  VORN_HOME_LOOK(zoomFrom, 0.985)
  VORN_HOME_LOOK(appearScale, 0.98)
#undef VORN_HOME_LOOK
#define VORN_HOME_WORD(name, value)                                \
  Q_PROPERTY(QString name READ name CONSTANT)                      \
 public:                                                           \
  QString name() const { return QStringLiteral(value); }           \
                                                                   \
 private:
  VORN_HOME_WORD(iconVariant, "icon")
  VORN_HOME_WORD(quietVariant, "quiet")
  VORN_HOME_WORD(primaryVariant, "primary")
  VORN_HOME_WORD(dueNowMeaning, "dueNow")
  VORN_HOME_WORD(secondaryTone, "secondary")
  VORN_HOME_WORD(feedbackSymbol, "exclamationmark.bubble")
  VORN_HOME_WORD(contactsSymbol, "person.2")
  VORN_HOME_WORD(settingsSymbol, "gearshape")
  VORN_HOME_WORD(chevronSymbol, "chevron.up.chevron.down")
  VORN_HOME_WORD(semibold, "semibold")
  VORN_HOME_WORD(nameKey, "name")
  VORN_HOME_WORD(photoKey, "photo")
  VORN_HOME_WORD(addKind, "add")
  VORN_HOME_WORD(dividerKind, "divider")
  VORN_HOME_WORD(concernedMood, "concerned")
  VORN_HOME_WORD(thinkingMood, "thinking")
  VORN_HOME_WORD(notNow, "Not now")
  VORN_HOME_WORD(continueWithGoogle, "Continue with Google")
  VORN_HOME_WORD(cancel, "Cancel")
  VORN_HOME_WORD(finishInGoogle, "Finish in the Google window.")
  VORN_HOME_WORD(checkingWithGoogle, "Checking with Google.")
  VORN_HOME_WORD(googleClosed, "Google closed without a sign-in.")
  VORN_HOME_WORD(markHeadline, "headline")
  VORN_HOME_WORD(markCalendar, "calendar")
  VORN_HOME_WORD(markLoops, "loops")
  VORN_HOME_WORD(markReminders, "reminders")
  VORN_HOME_WORD(markHistory, "history")
  VORN_HOME_WORD(markFeedback, "feedback")
  VORN_HOME_WORD(markContacts, "contacts")
  VORN_HOME_WORD(markSettings, "settings")
  VORN_HOME_WORD(markAskBar, "askBar")
  VORN_HOME_WORD(quick, "quick")
  VORN_HOME_WORD(snappy, "snappy")
  VORN_HOME_WORD(appear, "appear")
  VORN_HOME_WORD(zoom, "zoom")
#undef VORN_HOME_WORD
  Q_PROPERTY(QFont headlineFont READ headlineFont CONSTANT)
  Q_PROPERTY(QColor dimColor READ dimColor CONSTANT)

 public:
  explicit HomeLook(QObject* parent = nullptr) : QObject(parent) {}
  QColor dimColor() const { return Qt::black; }
  // The serif face at 23 points, regular, tracked -0.228.
  QFont headlineFont() const {
    QFont font(QStringLiteral("Vollkorn"));
    font.setPixelSize(23);
    font.setWeight(QFont::Normal);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.228);
    return font;
  }
  Q_INVOKABLE double half(double value) const { return value / 2; }
};

}  // namespace vorn::ui
