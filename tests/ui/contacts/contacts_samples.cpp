// Vorn.Contacts' samples for the QML load test: the surface over a small book, a person's and a
// group's page, and the parts they are made of.

#include <QVariant>

#include "ui/contacts/people_sample.h"
#include "ui/qml_samples.h"

namespace vorn::ui::testing {
namespace {

PeopleSample& filled(QmlSampleStore& store) {
  auto& sample = store.make<PeopleSample>();
  sample.fill();
  return sample;
}

QVariantMap surface(QmlSampleStore& store) {
  auto& sample = filled(store);
  return {{QStringLiteral("contacts"), QVariant::fromValue(&sample.entry)}};
}

QVariantMap list(QmlSampleStore& store) {
  auto& sample = filled(store);
  return {{QStringLiteral("list"), QVariant::fromValue(sample.entry.list())}};
}

QVariantMap person(QmlSampleStore& store) {
  auto& sample = filled(store);
  return {{QStringLiteral("contacts"), QVariant::fromValue(&sample.entry)}, {QStringLiteral("contactID"), QStringLiteral("contact-1")}};
}

QVariantMap group(QmlSampleStore& store) {
  auto& sample = filled(store);
  return {{QStringLiteral("contacts"), QVariant::fromValue(&sample.entry)},
          {QStringLiteral("handle"), QStringLiteral("120363000000000001@g.us")}};
}

QVariantMap kitOnly(QmlSampleStore& store) {
  store.make<DesignTestKit>();
  return {};
}

const QmlSampleRegistration kSamples[] = {
    QmlSampleRegistration("Vorn/Contacts/ContactsView.qml", surface),
    QmlSampleRegistration("Vorn/Contacts/ListPage.qml", list),
    QmlSampleRegistration("Vorn/Contacts/DetailsToggle.qml", list),
    QmlSampleRegistration("Vorn/Contacts/ContactProfileView.qml", person),
    QmlSampleRegistration("Vorn/Contacts/GroupProfileView.qml", group),
    QmlSampleRegistration("Vorn/Contacts/DetailRow.qml", kitOnly),
    QmlSampleRegistration("Vorn/Contacts/ProfileHero.qml", kitOnly),
};

}  // namespace
}  // namespace vorn::ui::testing
