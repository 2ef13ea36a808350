/*
 * Gathers the home's sizes, opacities, durations, colours, words and view file locations as
 * constant properties, so that its QML views take them from one object. Most are plain literals; a
 * few are worked out from others, such as the pane's surface and the dimming ground, and follow
 * when their base value changes. homeFile() turns a view's name into its resource location, and
 * headlineFont() is written out below the class because it takes several steps.
 */
#pragma once
// The home's fixed lengths, opacities and times, for its views.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "design/color.h"
#include "ui/design/design_context.h"
#include "ui/design/look_property.h"

namespace vorn::ui {

// A QML file of the home's module, by its name.
inline QUrl homeFile(QStringView name) {
  // homeFile(u"ReportLayer") gives the resource path ending in Vorn/Home/ReportLayer.qml. The name
  // is not checked here: a misspelt one still gives a valid QUrl and shows up when the view is
  // loaded.
  return QUrl(QStringLiteral("qrc:/qt/qml/Vorn/Home/") + name.toString() + QStringLiteral(".qml"));
}

// Holds no state, so separate instances in different views agree. Two colours are derived:
// paneSurface multiplies the pane fill's own alpha by paneOpacity, so a fill alpha of 0.8 comes
// out as 0.8 * 0.45 = 0.36, and dimGround is black at dimOpacity, 0.45. Change the opacity, not
// the colour, to keep a surface and what is drawn over it alike.
class HomeLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_CONSTANT(double, dimOpacity, 0.45)
  VORN_CONSTANT(double, backOpacity, 0.55)
  VORN_CONSTANT(double, backOpacityReduced, 0.35)
  VORN_CONSTANT(double, quickMs, 160)
  VORN_CONSTANT(double, reducedMs, 180)
  VORN_CONSTANT(double, cornerInset, 32)
  VORN_CONSTANT(double, cornerSpacing, 8)
  VORN_CONSTANT(double, cornerButton, 44)
  VORN_CONSTANT(double, headlineHeight, 34)
  VORN_CONSTANT(double, headlineSize, 23)
  VORN_CONSTANT(double, headlineOpacity, 0.88)
  VORN_CONSTANT(double, headlineTracking, -0.228)
  VORN_CONSTANT(double, headlineShrink, 0.85)
  VORN_CONSTANT(double, columnSpacing, 24)
  VORN_CONSTANT(double, underBarHeight, 40)
  VORN_CONSTANT(double, toastBottom, 24)
  VORN_CONSTANT(double, toastAboveComposer, 12)
  VORN_CONSTANT(double, sheetWidth, 440)
  VORN_CONSTANT(double, sheetRadius, 24)
  VORN_CONSTANT(double, sheetPadding, 20)
  VORN_CONSTANT(double, sheetSpacing, 12)
  VORN_CONSTANT(double, markSize, 26)
  VORN_CONSTANT(double, smallMark, 16)
  VORN_CONSTANT(double, paneRadius, 28)
  VORN_CONSTANT(double, paneOpacity, 0.45)
  // The pane's fill as drawn (at the pane's opacity): what the conversation's fade covers with.
  VORN_CONSTANT(QColor, paneSurface, toQColor({design::VornColor::paneFill.r, design::VornColor::paneFill.g,
                                               design::VornColor::paneFill.b, design::VornColor::paneFill.a * paneOpacity()}))
  VORN_CONSTANT(double, paneInset, 12)
  VORN_CONSTANT(double, chatTop, 112)
  VORN_CONSTANT(double, faceSize, 28)
  VORN_CONSTANT(double, faceGap, 3)
  VORN_CONSTANT(double, facePairWidth, 42)
  VORN_CONSTANT(double, menuFaceSize, 22)
  VORN_CONSTANT(double, menuFacePairWidth, 33)
  VORN_CONSTANT(double, menuGap, 6)
  VORN_CONSTANT(double, switchHeight, 44)
  VORN_CONSTANT(double, switchLeading, 8)
  VORN_CONSTANT(double, switchTrailing, 14)
  VORN_CONSTANT(double, switchTitleMax, 170)
  VORN_CONSTANT(double, switchChevron, 10)
  VORN_CONSTANT(double, liftScale, 1.02)
  VORN_CONSTANT(double, zoomFrom, 0.985)
  VORN_CONSTANT(double, appearScale, 0.98)
  // The layer views' and the conversation view's own files, each read when it is first shown.
  VORN_CONSTANT(QUrl, itemsSheetView, homeFile(u"ItemsSheetLayer"))
  VORN_CONSTANT(QUrl, remindersSheetView, homeFile(u"RemindersSheetLayer"))
  VORN_CONSTANT(QUrl, reminderCardView, homeFile(u"ReminderCardLayer"))
  VORN_CONSTANT(QUrl, loopCardView, homeFile(u"LoopCardLayer"))
  VORN_CONSTANT(QUrl, reportView, homeFile(u"ReportLayer"))
  VORN_CONSTANT(QUrl, settingsView, homeFile(u"SettingsLayer"))
  VORN_CONSTANT(QUrl, feedbackView, homeFile(u"FeedbackLayer"))
  VORN_CONSTANT(QUrl, addAccountView, homeFile(u"AddAccountLayer"))
  VORN_CONSTANT(QUrl, whatsNewView, homeFile(u"WhatsNewLayer"))
  VORN_CONSTANT(QUrl, meetingCardView, homeFile(u"MeetingCardLayer"))
  VORN_CONSTANT(QUrl, pictureView, homeFile(u"PictureLayer"))
  VORN_CONSTANT(QUrl, conversationView, homeFile(u"ChatConversation"))
  VORN_CONSTANT(QUrl, contactsView, homeFile(u"ContactsLayer"))
  VORN_CONSTANT(QString, iconVariant, QStringLiteral("icon"))
  VORN_CONSTANT(QString, quietVariant, QStringLiteral("quiet"))
  VORN_CONSTANT(QString, primaryVariant, QStringLiteral("primary"))
  VORN_CONSTANT(QString, dueNowMeaning, QStringLiteral("dueNow"))
  VORN_CONSTANT(QString, secondaryTone, QStringLiteral("secondary"))
  VORN_CONSTANT(QString, feedbackSymbol, QStringLiteral("exclamationmark.bubble"))
  VORN_CONSTANT(QString, contactsSymbol, QStringLiteral("person.2"))
  VORN_CONSTANT(QString, settingsSymbol, QStringLiteral("gearshape"))
  VORN_CONSTANT(QString, chevronSymbol, QStringLiteral("chevron.up.chevron.down"))
  VORN_CONSTANT(QString, semibold, QStringLiteral("semibold"))
  VORN_CONSTANT(QString, nameKey, QStringLiteral("name"))
  VORN_CONSTANT(QString, photoKey, QStringLiteral("photo"))
  VORN_CONSTANT(QString, addKind, QStringLiteral("add"))
  VORN_CONSTANT(QString, dividerKind, QStringLiteral("divider"))
  VORN_CONSTANT(QString, concernedMood, QStringLiteral("concerned"))
  VORN_CONSTANT(QString, thinkingMood, QStringLiteral("thinking"))
  VORN_CONSTANT(QString, notNow, QStringLiteral("Not now"))
  VORN_CONSTANT(QString, continueWithGoogle, QStringLiteral("Continue with Google"))
  VORN_CONSTANT(QString, cancel, QStringLiteral("Cancel"))
  VORN_CONSTANT(QString, finishInGoogle, QStringLiteral("Finish in the Google window."))
  VORN_CONSTANT(QString, checkingWithGoogle, QStringLiteral("Checking with Google."))
  VORN_CONSTANT(QString, googleClosed, QStringLiteral("Google closed without a sign-in."))
  VORN_CONSTANT(QString, markHeadline, QStringLiteral("headline"))
  VORN_CONSTANT(QString, markCalendar, QStringLiteral("calendar"))
  VORN_CONSTANT(QString, markLoops, QStringLiteral("loops"))
  VORN_CONSTANT(QString, markReminders, QStringLiteral("reminders"))
  VORN_CONSTANT(QString, markHistory, QStringLiteral("history"))
  VORN_CONSTANT(QString, markFeedback, QStringLiteral("feedback"))
  VORN_CONSTANT(QString, markContacts, QStringLiteral("contacts"))
  VORN_CONSTANT(QString, markSettings, QStringLiteral("settings"))
  VORN_CONSTANT(QString, markAskBar, QStringLiteral("askBar"))
  VORN_CONSTANT(QString, quick, QStringLiteral("quick"))
  VORN_CONSTANT(QString, snappy, QStringLiteral("snappy"))
  VORN_CONSTANT(QString, appear, QStringLiteral("appear"))
  VORN_CONSTANT(QString, zoom, QStringLiteral("zoom"))
  // The serif face at 23 points, regular, tracked -0.228.
  VORN_CONSTANT_DEFINED(QFont, headlineFont)
  VORN_CONSTANT(QColor, dimColor, Qt::black)
  // The dimming layer as the ground a layer's view stands on.
  VORN_CONSTANT(QColor, dimGround, QColor::fromRgbF(0, 0, 0, static_cast<float>(dimOpacity())))

 public:
  explicit HomeLook(QObject* parent = nullptr) : QObject(parent) {}
  // Works in floating point and does not round: half(44) is 22, half(23) is 11.5, so an odd length
  // can put an edge between two pixels.
  Q_INVOKABLE double half(double value) const { return value / 2; }
};

// Defined in a header outside the class body, so it needs inline: without it, two source files
// that include this header would each define the function and the link would fail.
inline QFont HomeLook::headlineFont() const {
  QFont font(QStringLiteral("Vollkorn"));
  // The size is in pixels, so Qt does not scale it by the screen's dots per inch as it would a
  // point size. The number repeats headlineSize and is not read from it: change both together, or
  // views that lay out by headlineSize will no longer match the drawn text.
  font.setPixelSize(23);
  font.setWeight(QFont::Normal);
  // Absolute spacing adds this many pixels after each letter, and a negative number draws the
  // letters closer. With PercentageSpacing the same number would be read as a percentage of the
  // normal width. It repeats headlineTracking, so the two change together.
  font.setLetterSpacing(QFont::AbsoluteSpacing, -0.228);
  return font;
}

}  // namespace vorn::ui
