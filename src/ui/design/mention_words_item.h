#pragma once
// MentionWords: message text with each mentioned person drawn inline as a chip (avatar or
// initials, and the name), on RichWords; plain runs otherwise.
//
//   MentionWords {
//     text: model.text; mentions: model.mentions      // [{ token, name, photo }]
//     size: 14; color: Design.primary; chipFill: "#1fffffff"; chipInk: Design.primary
//     room: model.time; roomSize: 10.5; maxLines: 7
//     photos: model.mentionPhotos                     // photo key -> image
//   }
//
// Photos not handed in come from the environment's avatar photo loader: its cache, else loads one
// after another; new mentions cancel the running load and a late image is dropped.

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <optional>

#include "design/mention_text.h"
#include "design/rich_words.h"
#include "runtime/task.h"
#include "ui/design/rich_words_item.h"

namespace vorn::ui {

class MentionWordsItem : public vorn::ui::RichWordsItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(MentionWords)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY contentChanged)
  Q_PROPERTY(QVariantList mentions READ mentions WRITE setMentions NOTIFY contentChanged)
  Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY contentChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY contentChanged)
  Q_PROPERTY(QColor chipFill READ chipFill WRITE setChipFill NOTIFY contentChanged)
  Q_PROPERTY(QColor chipInk READ chipInk WRITE setChipInk NOTIFY contentChanged)
  Q_PROPERTY(QVariant room READ room WRITE setRoom NOTIFY contentChanged)
  Q_PROPERTY(qreal roomSize READ roomSize WRITE setRoomSize NOTIFY contentChanged)
  Q_PROPERTY(QVariantMap photos READ photos WRITE setPhotos NOTIFY contentChanged)
  Q_PROPERTY(QString spokenText READ spokenText NOTIFY contentChanged)

 public:
  explicit MentionWordsItem(QQuickItem* parent = nullptr);
  ~MentionWordsItem() override;

  QString text() const { return text_; }
  void setText(const QString& text);
  QVariantList mentions() const { return mentions_; }
  void setMentions(const QVariantList& mentions);
  qreal size() const { return size_; }
  void setSize(qreal size);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  QColor chipFill() const { return chipFill_; }
  void setChipFill(const QColor& color);
  QColor chipInk() const { return chipInk_; }
  void setChipInk(const QColor& color);
  QVariant room() const { return room_; }
  void setRoom(const QVariant& room);
  qreal roomSize() const { return roomSize_; }
  void setRoomSize(qreal size);
  QVariantMap photos() const { return photos_; }
  void setPhotos(const QVariantMap& photos);
  QString spokenText() const;
  // Whether a chip of this photo key draws a photo (handed in, loaded or in the loader's cache).
  Q_INVOKABLE bool hasPhoto(const QString& key) const { return !photoFor(key.toStdString()).isNull(); }

  static std::vector<design::MentionFace> faces(const QVariantList& mentions);
  // One chip image at a device pixel ratio.
  static QImage chipImage(const design::MentionFace& face, const QImage& photo, const QFont& textFont, QColor fill,
                          QColor ink, qreal dpr, QSizeF* size, qreal* below);

 Q_SIGNALS:
  void contentChanged();

 protected:
  void componentComplete() override;

 private:
  void rebuildRuns();
  void watchEnvironment();
  void restartPhotos();
  QImage photoFor(const std::string& key) const;

  QPointer<QObject> env_;
  const void* loaderSeen_ = nullptr;
  std::unique_ptr<design::MentionPhotoQueue> queue_;
  QHash<QString, QImage> loaded_;
  std::optional<TaskHandle<void>> loading_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  QString text_;
  QVariantList mentions_;
  qreal size_ = 14;
  QColor color_ = Qt::white;
  QColor chipFill_ = QColor(255, 255, 255, 31);
  QColor chipInk_ = Qt::white;
  QVariant room_;
  qreal roomSize_ = 10.5;
  QVariantMap photos_;
};

}  // namespace vorn::ui
