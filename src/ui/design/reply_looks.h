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
#include "ui/design/look_property.h"

namespace vorn::ui {

// The bubble in which a reply is written: the caller's editor over a sizing copy of the text,
// 22 to 140 points of text height, at most 340 wide, at the trailing edge after its accessory.
class ReplyBubbleLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(QString, text, changed)
  VORN_MEMBER(qreal, width, changed, 0)
  VORN_MEMBER(qreal, measuredHeight, measuredChanged, 0)
  VORN_VALUE(bool, showsPlaceholder, changed, text_.isEmpty())
  // A single space keeps an empty bubble one line high.
  VORN_VALUE(QString, sizingText, changed, text_.isEmpty() ? QStringLiteral(" ") : text_)
  VORN_VALUE(qreal, bubbleWidth, changed, std::clamp(width_, 0.0, design::replyMaxWidth))
  VORN_VALUE(qreal, textWidth, changed, std::max(bubbleWidth() - 2 * paddingX(), 0.0))
  VORN_VALUE(qreal, textHeight, measuredChanged, design::replyTextHeight(measuredHeight_ + 2 * sizingInset()))
  VORN_VALUE(qreal, bubbleHeight, measuredChanged, textHeight() + 2 * paddingY())
  VORN_CONSTANT(qreal, paddingX, 14)
  VORN_CONSTANT(qreal, paddingY, 10)
  VORN_CONSTANT(qreal, sizingInset, 1)
  VORN_CONSTANT(qreal, radius, 18)
  VORN_CONSTANT(qreal, spacing, 4)
  VORN_CONSTANT(QColor, fill, kitColor(design::StageLook::reply))
  VORN_CONSTANT(QColor, placeholderColor, kitColor(design::VornColor::tertiary))
  VORN_CONSTANT(QFont, font, kitFont(14))
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void changed();
  void measuredChanged();  // only the height follows the sizing copy

 private:
};

// A reply on its way (the editor's violet, faded) or sent (the user's own green).
class SentBubbleLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, sent, changed, false)
  VORN_MEMBER(qreal, width, changed, 0)
  VORN_MEMBER(qreal, naturalTextWidth, changed, 0)
  VORN_MEMBER(qreal, textHeight, measuredChanged, 0)
  VORN_VALUE(qreal, bubbleHeight, measuredChanged, textHeight_ + 2 * paddingY())
  // At least 32 points of spacer before it, at most 340 wide, no wider than its text.
  VORN_VALUE(qreal, bubbleWidth, changed,
             std::min(naturalTextWidth_ + 2 * paddingX(),
                      design::cappedProposal(std::max(width_ - minSpacer(), 0.0), design::replyMaxWidth)))
  VORN_VALUE(qreal, textWidth, changed, std::max(bubbleWidth() - 2 * paddingX(), 0.0))
  VORN_VALUE(QColor, fill, changed, kitColor(design::sentBubbleFill(sent_)))
  VORN_VALUE(QColor, textColor, changed, kitColor(design::sentBubbleText(sent_)))
  VORN_VALUE(qreal, bubbleOpacity, changed, design::sentBubbleOpacity(sent_))
  VORN_CONSTANT(qreal, paddingX, 14)
  VORN_CONSTANT(qreal, paddingY, 10)
  VORN_CONSTANT(qreal, radius, 18)
  VORN_CONSTANT(QFont, font, kitFont(14))
 public:
  using QObject::QObject;
  qreal minSpacer() const { return 32; }
 Q_SIGNALS:
  void changed();
  void measuredChanged();

 private:
};

// The round button switching a reply between a quoted reply and a new message.
class ReplyKindLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(bool, quote, changed, true)
  VORN_MEMBER(QString, whose, changed)
  VORN_MEMBER(bool, hovering, changed, false)
  VORN_VALUE(QString, symbol, changed, QString::fromStdString(std::string(design::replyKindSymbol(quote_))))
  VORN_VALUE(QColor, ink, changed, kitColor(design::replyKindInk(quote_)))
  VORN_VALUE(QColor, circle, changed, kitColor(design::Rgba::white(design::replyKindCircleOpacity(hovering_))))
  VORN_VALUE(QString, tooltip, changed, QString::fromStdString(design::replyKindTooltip(quote_, whose_.toStdString())))
  VORN_VALUE(QString, label, changed, QString::fromStdString(design::replyKindLabel(quote_, whose_.toStdString())))
  VORN_CONSTANT(QString, hint, QString::fromUtf8(design::kReplyKindHint.data(), qsizetype(design::kReplyKindHint.size())))
  VORN_CONSTANT(qreal, side, 26)
  VORN_CONSTANT(qreal, symbolSize, 11)
  VORN_CONSTANT(QString, symbolWeight, QStringLiteral("semibold"))
  VORN_CONSTANT(int, cursor, Qt::PointingHandCursor)
 public:
  using QObject::QObject;
  // The click: the other kind, at once.
  Q_INVOKABLE void flip() {
    quote_ = !quote_;
    Q_EMIT changed();
    Q_EMIT flipped(quote_);
  }
 Q_SIGNALS:
  void changed();
  void flipped(bool quote);

};

// A group chat's round mark, and the mark with the sender's avatar overlapping it.
class GroupMarkLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(QString, group, changed)
  VORN_MEMBER(QString, person, changed)
  VORN_MEMBER(qreal, size, changed, 38)
  VORN_VALUE(QColor, background, changed, kitColor(design::AvatarTint::of(group_.toStdString()).background))
  VORN_VALUE(QColor, ink, changed, kitColor(design::AvatarTint::of(group_.toStdString()).ink))
  VORN_VALUE(qreal, symbolSize, changed, size_ * 0.42)
  VORN_CONSTANT(QString, symbol, QStringLiteral("person.2.fill"))
  VORN_CONSTANT(QString, symbolWeight, QStringLiteral("medium"))
  VORN_VALUE(qreal, inner, changed, design::groupStackMetrics(size_).inner)
  VORN_VALUE(qreal, stackWidth, changed, design::groupStackMetrics(size_).width)
  VORN_CONSTANT(qreal, ring, 2)
  VORN_VALUE(qreal, ringSide, changed, size_ + 2 * ring())
  VORN_CONSTANT(QColor, ringColor, kitColor(design::VornColor::solidSurface))
  VORN_VALUE(QString, tooltip, changed,
             QString::fromStdString(design::groupStackTooltip(person_.toStdString(), group_.toStdString())))
  VORN_VALUE(QString, label, changed,
             QString::fromStdString(design::groupStackLabel(person_.toStdString(), group_.toStdString())))
 public:
  using QObject::QObject;
 Q_SIGNALS:
  void changed();

 private:
};

// The person row's door: lift, press, the grown avatar and the nudged chevron, the spoken value.
class PersonRowLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  VORN_MEMBER(QString, name, changed)
  VORN_MEMBER(QVariant, detail, changed)
  VORN_MEMBER(bool, isImportant, changed, false)
  VORN_MEMBER(bool, stopsReading, changed, false)
  VORN_MEMBER(bool, hovering, changed, false)
  VORN_MEMBER(bool, focused, changed, false)
  VORN_MEMBER(bool, forceHover, changed, false)
  VORN_MEMBER(bool, pressed, changed, false)
  VORN_MEMBER(bool, reduceMotion, changed, false)
  VORN_MEMBER(qreal, contentHeight, changed, 0)
  VORN_VALUE(qreal, height, changed, std::max(minHeight(), doorHeight()))
  VORN_VALUE(qreal, doorHeight, changed, contentHeight_ + 2 * padY())
  // The tag and the accessory replace each other with the kit's appear transition.
  VORN_VALUE(qreal, tagOpacity, changed, stopsReading_ ? 1 : 0)
  VORN_VALUE(qreal, accessoryOpacity, changed, stopsReading_ ? 0 : 1)
  VORN_VALUE(qreal, tagScale, changed, stopsReading_ || reduceMotion_ ? 1 : 0.98)
  VORN_VALUE(qreal, accessoryScale, changed, !stopsReading_ || reduceMotion_ ? 1 : 0.98)
  VORN_VALUE(bool, lifted, changed, look().lifted)
  VORN_VALUE(QColor, fill, changed, kitColor(design::Rgba::white(look().fill)))
  VORN_VALUE(qreal, avatarScale, changed, look().avatarScale)
  VORN_VALUE(qreal, chevronShift, changed, look().chevronShift)
  VORN_VALUE(QColor, chevronColor, changed, kitColor(look().chevron))
  VORN_VALUE(QColor, nameColor, changed, kitColor(look().name))
  VORN_VALUE(bool, hasDetail, changed, detail_.isValid() && !detail_.isNull())
  VORN_VALUE(QString, detailText, changed, detail_.toString())
  VORN_VALUE(QString, label, changed, QString::fromStdString(design::personRowLabel(name_.toStdString())))
  VORN_VALUE(QString, value, changed, QString::fromStdString(design::personRowValue(stopsReading_, isImportant_)))
  VORN_VALUE_DEFINED(int, duration, changed)
  VORN_VALUE_DEFINED(QEasingCurve, easing, changed)
  VORN_CONSTANT(QString, notReadTitle, QString::fromUtf8(design::kNotReadTitle.data(), qsizetype(design::kNotReadTitle.size())))
  VORN_CONSTANT(QColor, notReadColor, kitColor(design::VornColor::redInk))
  VORN_CONSTANT(QFont, notReadFont, kitFont(12, QFont::DemiBold))
  VORN_CONSTANT(QFont, nameFont, kitFont(14))
  VORN_CONSTANT(QFont, detailFont, kitFont(12))
  VORN_CONSTANT(QColor, detailColor, kitColor(design::VornColor::tertiary))
  VORN_CONSTANT(QString, chevron, QStringLiteral("chevron.right"))
  VORN_CONSTANT(QString, chevronWeight, QStringLiteral("semibold"))
  VORN_CONSTANT(qreal, chevronSize, 10)
  VORN_CONSTANT(qreal, avatarSize, 30)
  VORN_CONSTANT(qreal, minHeight, 40)
  VORN_CONSTANT(qreal, rowSpacing, 8)
  VORN_CONSTANT(qreal, doorSpacing, 10)
  VORN_CONSTANT(qreal, nameGap, 6)
  VORN_CONSTANT(qreal, lineGap, 1)
  VORN_CONSTANT(qreal, padX, 8)
  VORN_CONSTANT(qreal, padY, 5)
  VORN_CONSTANT(qreal, radius, 12)
  VORN_CONSTANT(qreal, eyeSide, 14)
  VORN_CONSTANT(qreal, eyeLine, 1.4)
  VORN_CONSTANT(qreal, tagGap, 4)
  VORN_CONSTANT(qreal, tagTrailing, 10)
  VORN_CONSTANT(qreal, detailSlide, 4)
  VORN_CONSTANT(int, cursor, Qt::PointingHandCursor)
 public:
  using QObject::QObject;
  design::PersonDoorLook look() const {
    return design::personDoorLook({hovering_, focused_, forceHover_, pressed_, stopsReading_}, reduceMotion_);
  }
 Q_SIGNALS:
  void changed();

 private:
};

}  // namespace vorn::ui
