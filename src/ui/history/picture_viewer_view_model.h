#pragma once
// One chat picture full size: the loader's display copy at once, the full-resolution picture
// once decoded from the held bytes; a picture that is not (or no longer) ready closes the view.
//
//   auto viewer = std::make_unique<PictureViewerViewModel>(executor, pictures, id, [&] { close(id); });
//   // QML: PictureViewer { viewer: history.pictureViewer(page, id) }

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string>

#include "runtime/executor.h"
#include "state/pictures/chat_pictures.h"
#include "ui/bridge/view_model_scope.h"

namespace vorn::ui {

class PictureViewerViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the history entry")
  Q_PROPERTY(bool ready READ ready NOTIFY pictureChanged)
  Q_PROPERTY(QVariant picture READ picture NOTIFY pictureChanged)
  Q_PROPERTY(qreal pictureWidth READ pictureWidth NOTIFY pictureChanged)
  Q_PROPERTY(qreal pictureHeight READ pictureHeight NOTIFY pictureChanged)
  Q_PROPERTY(bool sharp READ sharp NOTIFY pictureChanged)
  Q_PROPERTY(QVariantMap look READ look CONSTANT)

 public:
  PictureViewerViewModel(Executor& executor, state::ChatPictures& pictures, std::string id, std::function<void()> onClose,
                         QObject* parent = nullptr);

  bool ready() const;
  QVariant picture() const;
  qreal pictureWidth() const;
  qreal pictureHeight() const;
  bool sharp() const { return full_ != nullptr; }  // the full-resolution picture is shown
  QVariantMap look() const;

  Q_INVOKABLE void close();

 Q_SIGNALS:
  void pictureChanged();

 private:
  state::ChatPictures::Picture shown() const;
  void follow();

  state::ChatPictures& pictures_;
  std::string id_;
  std::function<void()> onClose_;
  bool closed_ = false;
  state::ChatPictures::Picture full_;
  ViewModelScope scope_;  // last: it goes first
};

}  // namespace vorn::ui
