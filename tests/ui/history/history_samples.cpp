// Vorn.History's samples for the QML load test: a history holding every bubble kind, one of its
// rows, and the picture viewer on a ready picture.

#include <QVariant>

#include "ui/history/history_fixture.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing::history_samples {
namespace {

// The store keeps the fixture and the history, because the returned map holds only a pointer and
// the history works on the fixture's members. Pictures are loaded first, so the bubbles need no
// later executor run to be ready.
QVariantMap historySample(QmlSampleStore& store) {
  auto& fixture = store.make<HistoryFixture>();
  fixture.preloadPictures();
  auto& history = *store.make<std::unique_ptr<ItemHistoryViewModel>>(fixture.history(fixture.allMessages()));
  return QVariantMap{{QStringLiteral("history"), QVariant::fromValue(&history)}};
}

QVariantMap rowSample(QmlSampleStore& store) {
  auto& fixture = store.make<HistoryFixture>();
  fixture.preloadPictures();
  auto& history = *store.make<std::unique_ptr<ItemHistoryViewModel>>(fixture.history(fixture.allMessages()));
  // The row of the ready picture, with every role.
  QVariantMap row;
  auto& rows = history.rowModel();
  // Maps role numbers to names, so key() searches it backwards for the number of the id role.
  const QHash<int, QByteArray> names = rows.roleNames();
  for (int r = 0; r < rows.rowCount(); ++r) {
    const QModelIndex index = rows.index(r);
    if (rows.data(index, names.key("id")).toString() != QStringLiteral("m4")) continue;
    // Copies each role's value under its name. The result is a snapshot that does not follow later
    // changes of the row.
    for (auto it = names.begin(); it != names.end(); ++it) row.insert(QString::fromUtf8(it.value()), rows.data(index, it.key()));
  }
  return QVariantMap{{QStringLiteral("history"), QVariant::fromValue(&history)}, {QStringLiteral("model"), row}};
}

// The preload is required: a viewer opened on a picture that is not ready closes at once.
QVariantMap viewerSample(QmlSampleStore& store) {
  auto& fixture = store.make<HistoryFixture>();
  fixture.preloadPictures();
  auto& viewer = store.make<PictureViewerViewModel>(fixture.kit.executor, fixture.pictures, "m4", [] {});
  return QVariantMap{{QStringLiteral("viewer"), QVariant::fromValue(&viewer)}};
}

// Shows three states side by side: m4 is loaded, m6 has failed with 410 and m5 was never
// preloaded.
QVariantMap pictureRowSample(QmlSampleStore& store) {
  auto& fixture = store.make<HistoryFixture>();
  fixture.preloadPictures();
  auto& row = store.make<PictureRowViewModel>(
      fixture.kit.executor, fixture.pictures,
      std::vector<api::ChatAttachment>{fixture.cited("m4", "photo", "Ana Lima", 0), fixture.cited("m6", "screenshot", "Ben", 0),
                                       fixture.cited("m5", "screenshot", "Ben", 0)},
      [](const std::string&) {});
  return QVariantMap{{QStringLiteral("pictures"), QVariant::fromValue(&row)}};
}

// Pairs each QML file with the function that builds its properties; the map keys are the names the
// view is given them under.
const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/History/ChatPictureRow.qml", pictureRowSample),
    QmlSampleRegistration("Vorn/History/ItemHistoryView.qml", historySample),
    QmlSampleRegistration("Vorn/History/HistoryRow.qml", rowSample),
    QmlSampleRegistration("Vorn/History/PictureViewer.qml", viewerSample),
};

}  // namespace
}  // namespace vorn::ui::testing::history_samples
