#pragma once
// Look objects of the reply side of the message stage, the group marks and the person row.
//
//   ReplyBubbleLook { id: look; text: root.text; measuredHeight: sizing.height; width: root.width }
//   Rectangle { width: look.bubbleWidth; height: look.bubbleHeight; color: look.fill }

#include <QColor>
#include <QEasingCurve>
#include <QFont>
#include <QObject>
#include <QQmlEngine>

#include <algorithm>

#include "design/avatar.h"
#include "design/person_row.h"
#include "design/stage.h"
#include "ui/design/component_looks.h"

namespace vorn::ui {

// The bubble in which a reply is written: the caller's editor over a sizing copy of the text,
// 22 to 140 points of text height, at most 340 wide, at the trailing edge after its accessory.
class ReplyBubbleLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text MEMBER text_ NOTIFY changed)
  Q_PROPERTY(qreal width MEMBER width_ NOTIFY changed)
  Q_PROPERTY(qreal measuredHeight MEMBER measuredHeight_ NOTIFY measuredChanged)
  Q_PROPERTY(bool showsPlaceholder READ showsPlaceholder NOTIFY changed)
  Q_PROPERTY(QString sizingText READ sizingText NOTIFY changed)
  Q_PROPERTY(qreal bubbleWidth READ bubbleWidth NOTIFY changed)
  Q_PROPERTY(qreal textWidth READ textWidth NOTIFY changed)
  Q_PROPERTY(qreal textHeight READ textHeight NOTIFY measuredChanged)
  Q_PROPERTY(qreal bubbleHeight READ bubbleHeight NOTIFY measuredChanged)
  Q_PROPERTY(qreal paddingX READ paddingX CONSTANT)
  Q_PROPERTY(qreal paddingY READ paddingY CONSTANT)
  Q_PROPERTY(qreal sizingInset READ sizingInset CONSTANT)
  Q_PROPERTY(qreal radius READ radius CONSTANT)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(QColor fill READ fill CONSTANT)
  Q_PROPERTY(QColor placeholderColor READ placeholderColor CONSTANT)
  Q_PROPERTY(QFont font READ font CONSTANT)
 public:
  using QObject::QObject;
  bool showsPlaceholder() const { return text_.isEmpty(); }
  // A single space keeps an empty bubble one line high.
  QString sizingText() const { return text_.isEmpty() ? QStringLiteral(" ") : text_; }
  qreal bubbleWidth() const { return std::clamp(width_, 0.0, design::replyMaxWidth); }
  qreal textWidth() const { return std::max(bubbleWidth() - 2 * paddingX(), 0.0); }
  qreal textHeight() const { return design::replyTextHeight(measuredHeight_ + 2 * sizingInset()); }
  qreal bubbleHeight() const { return textHeight() + 2 * paddingY(); }
  qreal paddingX() const { return 14; }
  qreal paddingY() const { return 10; }
  qreal sizingInset() const { return 1; }
  qreal radius() const { return 18; }
  qreal spacing() const { return 4; }
  QColor fill() const { return kitColor(design::StageLook::reply); }
  QColor placeholderColor() const { return kitColor(design::VornColor::tertiary); }
  QFont font() const { return kitFont(14); }
 Q_SIGNALS:
  void changed();
  void measuredChanged();  // only the height follows the sizing copy

 private:
  QString text_;
  qreal width_ = 0, measuredHeight_ = 0;
};

// A reply on its way (the editor's violet, faded) or sent (the user's own green).
class SentBubbleLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool sent MEMBER sent_ NOTIFY changed)
  Q_PROPERTY(qreal width MEMBER width_ NOTIFY changed)
  Q_PROPERTY(qreal naturalTextWidth MEMBER naturalTextWidth_ NOTIFY changed)
  Q_PROPERTY(qreal textHeight MEMBER textHeight_ NOTIFY measuredChanged)
  Q_PROPERTY(qreal bubbleHeight READ bubbleHeight NOTIFY measuredChanged)
  Q_PROPERTY(qreal bubbleWidth READ bubbleWidth NOTIFY changed)
  Q_PROPERTY(qreal textWidth READ textWidth NOTIFY changed)
  Q_PROPERTY(QColor fill READ fill NOTIFY changed)
  Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
  Q_PROPERTY(qreal bubbleOpacity READ bubbleOpacity NOTIFY changed)
  Q_PROPERTY(qreal paddingX READ paddingX CONSTANT)
  Q_PROPERTY(qreal paddingY READ paddingY CONSTANT)
  Q_PROPERTY(qreal radius READ radius CONSTANT)
  Q_PROPERTY(QFont font READ font CONSTANT)
 public:
  using QObject::QObject;
  // At least 32 points of spacer before it, at most 340 wide, no wider than its text.
  qreal bubbleWidth() const {
    double cap = design::cappedProposal(std::max(width_ - minSpacer(), 0.0), design::replyMaxWidth);
    return std::min(naturalTextWidth_ + 2 * paddingX(), cap);
  }
  qreal textWidth() const { return std::max(bubbleWidth() - 2 * paddingX(), 0.0); }
  qreal bubbleHeight() const { return textHeight_ + 2 * paddingY(); }
  QColor fill() const { return kitColor(design::sentBubbleFill(sent_)); }
  QColor textColor() const { return kitColor(design::sentBubbleText(sent_)); }
  qreal bubbleOpacity() const { return design::sentBubbleOpacity(sent_); }
  qreal paddingX() const { return 14; }
  qreal paddingY() const { return 10; }
  qreal minSpacer() const { return 32; }
  qreal radius() const { return 18; }
  QFont font() const { return kitFont(14); }
 Q_SIGNALS:
  void changed();
  void measuredChanged();

 private:
  bool sent_ = false;
  qreal width_ = 0, naturalTextWidth_ = 0, textHeight_ = 0;
};

// The round button switching a reply between a quoted reply and a new message.
class ReplyKindLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool quote MEMBER quote_ NOTIFY changed)
  Q_PROPERTY(QString whose MEMBER whose_ NOTIFY changed)
  Q_PROPERTY(bool hovering MEMBER hovering_ NOTIFY changed)
  Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
  Q_PROPERTY(QColor ink READ ink NOTIFY changed)
  Q_PROPERTY(QColor circle READ circle NOTIFY changed)
  Q_PROPERTY(QString tooltip READ tooltip NOTIFY changed)
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(QString hint READ hint CONSTANT)
  Q_PROPERTY(qreal side READ side CONSTANT)
  Q_PROPERTY(qreal symbolSize READ symbolSize CONSTANT)
  Q_PROPERTY(QString symbolWeight READ symbolWeight CONSTANT)
 public:
  using QObject::QObject;
  QString symbol() const { return QString::fromStdString(std::string(design::replyKindSymbol(quote_))); }
  QColor ink() const { return kitColor(design::replyKindInk(quote_)); }
  QColor circle() const { return kitColor(design::Rgba::white(design::replyKindCircleOpacity(hovering_))); }
  QString tooltip() const { return QString::fromStdString(design::replyKindTooltip(quote_, whose_.toStdString())); }
  QString label() const { return QString::fromStdString(design::replyKindLabel(quote_, whose_.toStdString())); }
  QString hint() const { return QString::fromUtf8(design::kReplyKindHint.data(), qsizetype(design::kReplyKindHint.size())); }
  qreal side() const { return 26; }
  qreal symbolSize() const { return 11; }
  QString symbolWeight() const { return QStringLiteral("semibold"); }
  // The click: the other kind, at once.
  Q_INVOKABLE void flip() {
    quote_ = !quote_;
    Q_EMIT changed();
    Q_EMIT flipped(quote_);
  }
 Q_SIGNALS:
  void changed();
  void flipped(bool quote);

 private:
  bool quote_ = true;
  QString whose_;
  bool hovering_ = false;
};

// A group chat's round mark, and the mark with the sender's avatar overlapping it.
class GroupMarkLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString group MEMBER group_ NOTIFY changed)
  Q_PROPERTY(QString person MEMBER person_ NOTIFY changed)
  Q_PROPERTY(qreal size MEMBER size_ NOTIFY changed)
  Q_PROPERTY(QColor background READ background NOTIFY changed)
  Q_PROPERTY(QColor ink READ ink NOTIFY changed)
  Q_PROPERTY(qreal symbolSize READ symbolSize NOTIFY changed)
  Q_PROPERTY(QString symbol READ symbol CONSTANT)
  Q_PROPERTY(QString symbolWeight READ symbolWeight CONSTANT)
  Q_PROPERTY(qreal inner READ inner NOTIFY changed)
  Q_PROPERTY(qreal stackWidth READ stackWidth NOTIFY changed)
  Q_PROPERTY(qreal ring READ ring CONSTANT)
  Q_PROPERTY(qreal ringSide READ ringSide NOTIFY changed)
  Q_PROPERTY(QColor ringColor READ ringColor CONSTANT)
  Q_PROPERTY(QString tooltip READ tooltip NOTIFY changed)
  Q_PROPERTY(QString label READ label NOTIFY changed)
 public:
  using QObject::QObject;
  QColor background() const { return kitColor(design::AvatarTint::of(group_.toStdString()).background); }
  QColor ink() const { return kitColor(design::AvatarTint::of(group_.toStdString()).ink); }
  qreal symbolSize() const { return size_ * 0.42; }
  QString symbol() const { return QStringLiteral("person.2.fill"); }
  QString symbolWeight() const { return QStringLiteral("medium"); }
  qreal inner() const { return design::groupStackMetrics(size_).inner; }
  qreal stackWidth() const { return design::groupStackMetrics(size_).width; }
  qreal ring() const { return 2; }
  qreal ringSide() const { return size_ + 2 * ring(); }
  QColor ringColor() const { return kitColor(design::VornColor::solidSurface); }
  QString tooltip() const {
    return QString::fromStdString(design::groupStackTooltip(person_.toStdString(), group_.toStdString()));
  }
  QString label() const {
    return QString::fromStdString(design::groupStackLabel(person_.toStdString(), group_.toStdString()));
  }
 Q_SIGNALS:
  void changed();

 private:
  QString group_, person_;
  qreal size_ = 38;
};

// The person row's door: lift, press, the grown avatar and the nudged chevron, the spoken value.
class PersonRowLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name MEMBER name_ NOTIFY changed)
  Q_PROPERTY(QVariant detail MEMBER detail_ NOTIFY changed)
  Q_PROPERTY(bool isImportant MEMBER isImportant_ NOTIFY changed)
  Q_PROPERTY(bool stopsReading MEMBER stopsReading_ NOTIFY changed)
  Q_PROPERTY(bool hovering MEMBER hovering_ NOTIFY changed)
  Q_PROPERTY(bool focused MEMBER focused_ NOTIFY changed)
  Q_PROPERTY(bool forceHover MEMBER forceHover_ NOTIFY changed)
  Q_PROPERTY(bool pressed MEMBER pressed_ NOTIFY changed)
  Q_PROPERTY(bool reduceMotion MEMBER reduceMotion_ NOTIFY changed)
  Q_PROPERTY(qreal contentHeight MEMBER contentHeight_ NOTIFY changed)
  Q_PROPERTY(qreal height READ height NOTIFY changed)
  Q_PROPERTY(qreal doorHeight READ doorHeight NOTIFY changed)
  Q_PROPERTY(qreal tagOpacity READ tagOpacity NOTIFY changed)
  Q_PROPERTY(qreal accessoryOpacity READ accessoryOpacity NOTIFY changed)
  Q_PROPERTY(qreal tagScale READ tagScale NOTIFY changed)
  Q_PROPERTY(qreal accessoryScale READ accessoryScale NOTIFY changed)
  Q_PROPERTY(bool lifted READ lifted NOTIFY changed)
  Q_PROPERTY(QColor fill READ fill NOTIFY changed)
  Q_PROPERTY(qreal avatarScale READ avatarScale NOTIFY changed)
  Q_PROPERTY(qreal chevronShift READ chevronShift NOTIFY changed)
  Q_PROPERTY(QColor chevronColor READ chevronColor NOTIFY changed)
  Q_PROPERTY(QColor nameColor READ nameColor NOTIFY changed)
  Q_PROPERTY(bool hasDetail READ hasDetail NOTIFY changed)
  Q_PROPERTY(QString detailText READ detailText NOTIFY changed)
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(QString value READ value NOTIFY changed)
  Q_PROPERTY(int duration READ duration NOTIFY changed)
  Q_PROPERTY(QEasingCurve easing READ easing NOTIFY changed)
  Q_PROPERTY(QString notReadTitle READ notReadTitle CONSTANT)
  Q_PROPERTY(QColor notReadColor READ notReadColor CONSTANT)
  Q_PROPERTY(QFont notReadFont READ notReadFont CONSTANT)
  Q_PROPERTY(QFont nameFont READ nameFont CONSTANT)
  Q_PROPERTY(QFont detailFont READ detailFont CONSTANT)
  Q_PROPERTY(QColor detailColor READ detailColor CONSTANT)
  Q_PROPERTY(QString chevron READ chevron CONSTANT)
  Q_PROPERTY(QString chevronWeight READ chevronWeight CONSTANT)
  Q_PROPERTY(qreal chevronSize READ chevronSize CONSTANT)
  Q_PROPERTY(qreal avatarSize READ avatarSize CONSTANT)
  Q_PROPERTY(qreal minHeight READ minHeight CONSTANT)
  Q_PROPERTY(qreal rowSpacing READ rowSpacing CONSTANT)
  Q_PROPERTY(qreal doorSpacing READ doorSpacing CONSTANT)
  Q_PROPERTY(qreal nameGap READ nameGap CONSTANT)
  Q_PROPERTY(qreal lineGap READ lineGap CONSTANT)
  Q_PROPERTY(qreal padX READ padX CONSTANT)
  Q_PROPERTY(qreal padY READ padY CONSTANT)
  Q_PROPERTY(qreal radius READ radius CONSTANT)
  Q_PROPERTY(qreal eyeSide READ eyeSide CONSTANT)
  Q_PROPERTY(qreal eyeLine READ eyeLine CONSTANT)
  Q_PROPERTY(qreal tagGap READ tagGap CONSTANT)
  Q_PROPERTY(qreal tagTrailing READ tagTrailing CONSTANT)
  Q_PROPERTY(qreal detailSlide READ detailSlide CONSTANT)
  Q_PROPERTY(int cursor READ cursor CONSTANT)
 public:
  using QObject::QObject;
  design::PersonDoorLook look() const {
    return design::personDoorLook({hovering_, focused_, forceHover_, pressed_, stopsReading_}, reduceMotion_);
  }
  bool lifted() const { return look().lifted; }
  qreal doorHeight() const { return contentHeight_ + 2 * padY(); }
  qreal height() const { return std::max(minHeight(), doorHeight()); }
  // The tag and the accessory replace each other with the kit's appear transition.
  qreal tagOpacity() const { return stopsReading_ ? 1 : 0; }
  qreal accessoryOpacity() const { return stopsReading_ ? 0 : 1; }
  qreal tagScale() const { return stopsReading_ || reduceMotion_ ? 1 : 0.98; }
  qreal accessoryScale() const { return !stopsReading_ || reduceMotion_ ? 1 : 0.98; }
  QColor fill() const { return kitColor(design::Rgba::white(look().fill)); }
  qreal avatarScale() const { return look().avatarScale; }
  qreal chevronShift() const { return look().chevronShift; }
  QColor chevronColor() const { return kitColor(look().chevron); }
  QColor nameColor() const { return kitColor(look().name); }
  bool hasDetail() const { return detail_.isValid() && !detail_.isNull(); }
  QString detailText() const { return detail_.toString(); }
  QString label() const { return QString::fromStdString(design::personRowLabel(name_.toStdString())); }
  QString value() const { return QString::fromStdString(design::personRowValue(stopsReading_, isImportant_)); }
  int duration() const;
  QEasingCurve easing() const;
  QString notReadTitle() const {
    return QString::fromUtf8(design::kNotReadTitle.data(), qsizetype(design::kNotReadTitle.size()));
  }
  QColor notReadColor() const { return kitColor(design::VornColor::redInk); }
  QFont notReadFont() const { return kitFont(12, QFont::DemiBold); }
  QFont nameFont() const { return kitFont(14); }
  QFont detailFont() const { return kitFont(12); }
  QColor detailColor() const { return kitColor(design::VornColor::tertiary); }
  QString chevron() const { return QStringLiteral("chevron.right"); }
  QString chevronWeight() const { return QStringLiteral("semibold"); }
  qreal chevronSize() const { return 10; }
  qreal avatarSize() const { return 30; }
  qreal minHeight() const { return 40; }
  qreal rowSpacing() const { return 8; }
  qreal doorSpacing() const { return 10; }
  qreal nameGap() const { return 6; }
  qreal lineGap() const { return 1; }
  qreal padX() const { return 8; }
  qreal padY() const { return 5; }
  qreal radius() const { return 12; }
  qreal eyeSide() const { return 14; }
  qreal eyeLine() const { return 1.4; }
  qreal tagGap() const { return 4; }
  qreal tagTrailing() const { return 10; }
  qreal detailSlide() const { return 4; }
  int cursor() const { return Qt::PointingHandCursor; }
 Q_SIGNALS:
  void changed();

 private:
  QString name_;
  QVariant detail_;
  qreal contentHeight_ = 0;
  bool isImportant_ = false, stopsReading_ = false, hovering_ = false, focused_ = false, forceHover_ = false,
       pressed_ = false, reduceMotion_ = false;
};

}  // namespace vorn::ui
