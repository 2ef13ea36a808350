#pragma once
// The pictures an assistant answer cites: one alone at its fitted size, several as a grid of
// equal tiles, each with who sent it and when; a ready picture opens full size.
//
//   auto row = std::make_unique<PictureRowViewModel>(executor, pictures, answer.attachments, open);
//   // QML: ChatPictureRow { pictures: row }
//
// Each tile on screen loads its picture through the shared ChatPictures; the load ends with
// the tile.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "api/wire/chat.h"
#include "runtime/executor.h"
#include "state/pictures/chat_pictures.h"
#include "ui/bridge/record_list_model.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

struct PictureTileRecord {
  api::ChatAttachment attachment;
  state::ChatPictures::State state;
  bool tiled = false;
  bool operator==(const PictureTileRecord&) const = default;
};

class PictureRowViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the history entry")
  Q_PROPERTY(bool single READ single CONSTANT)
  Q_PROPERTY(int columns READ columns CONSTANT)
  Q_PROPERTY(vorn::ui::RecordListModelBase* tiles READ tiles CONSTANT)
  Q_PROPERTY(QVariantMap look READ look CONSTANT)

 public:
  PictureRowViewModel(Executor& executor, state::ChatPictures& pictures, std::vector<api::ChatAttachment> attachments,
                      std::function<void(const std::string&)> onOpen, QObject* parent = nullptr);

  bool single() const { return attachments_.size() == 1; }
  int columns() const;
  RecordListModelBase* tiles() { return &tiles_; }
  QVariantMap look() const;

  Q_INVOKABLE void tileShown(const QString& id);
  Q_INVOKABLE void tileHidden(const QString& id);
  Q_INVOKABLE void open(const QString& id);

 private:
  void republish();

  Executor& executor_;
  state::ChatPictures& pictures_;
  std::vector<api::ChatAttachment> attachments_;
  std::function<void(const std::string&)> onOpen_;
  RecordListModel<PictureTileRecord> tiles_;
  std::map<std::string, TaskHandle<void>> loads_;
  ViewModelScope scope_;  // last: it goes first
};

}  // namespace vorn::ui
