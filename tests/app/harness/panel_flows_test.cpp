// Flows through the assembled panel that leave views behind them: a dialog closed on its code
// page, the message history opened, scrolled and closed. A leaving view reads only what still
// lives, and nothing warns.

#include <QPointer>

#include "app/harness/app_harness.h"
#include "ui/linking/qr_link_view_model.h"

namespace vorn::app::testing {
namespace {

using Kind = state::Layer::Kind;

class PanelFlows : public AppTest {
 protected:
  // Settings, Connections, "Add a number": the dialog makes a slot and shows its code page.
  QPointer<ui::QRLinkViewModel> openTheCodePage() {
    app->tap(app->find(QStringLiteral("settingsButton")));
    if (!app->waitForTop(Kind::settings)) return {};
    QQuickItem* tabs = app->waitForItem(QStringLiteral("tabs"), app->topLayerArea());
    if (!tabs) return {};
    app->tap(app->findText(QStringLiteral("Connections"), tabs));
    QQuickItem* add = app->waitForItem(QStringLiteral("addNumber"), app->topLayerArea());
    if (!add) {
      ADD_FAILURE() << app->tree(app->topLayerArea()).toStdString();
      return {};
    }
    app->tap(add);
    if (!app->waitForTop(Kind::addAccount)) return {};
    QPointer<ui::QRLinkViewModel> code;
    app->waitFor([&] {
      for (QQuickItem* view : app->findType(QStringLiteral("QRLinkView"), app->topLayerArea()))
        code = qobject_cast<ui::QRLinkViewModel*>(view->property("link").value<QObject*>());
      return code && code->following();
    });
    return code;
  }
};

// The dialog closed on its code page gives its number's slot back; the code view, drawn on
// through the dialog's leave, stops reading the slot's link before the slot goes, and its
// one-second tick finds nothing freed.
TEST_F(PanelFlows, TheAddAccountCodePageLeavesBeforeItsSlotGoes) {
  struct Way {
    const char* name;
    std::function<void(AppHarness&)> close;
  };
  const Way ways[] = {
      {"the close button", [](AppHarness& a) { a.tap(a.findText(QStringLiteral("Close"), a.topLayerArea())); }},
      {"Escape", [](AppHarness& a) { a.key(Qt::Key_Escape); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const auto mark = app->requestMark();
    QPointer<ui::QRLinkViewModel> code = openTheCodePage();
    ASSERT_TRUE(code) << "no code page";
    ASSERT_FALSE(app->requestsSince(mark, "/whatsapp/accounts").empty());
    way.close(*app);
    ASSERT_TRUE(app->waitFor([&] {
      for (const auto& r : app->requestsSince(mark, "/whatsapp/accounts/"))
        if (r.method == client::HTTPMethod::del) return true;
      return false;
    })) << "the slot was not given back";
    EXPECT_TRUE(!code || !code->following()) << "the code view still reads the slot's freed link";
    // Past a few of the code view's ticks, in the dialog's leave and after.
    app->idle(2500ms);
    EXPECT_TRUE(app->problems().isEmpty()) << app->problems().join(QLatin1Char('\n')).toStdString();
    app->key(Qt::Key_Escape);
    ASSERT_TRUE(app->waitForHome());
  }
}

}  // namespace
}  // namespace vorn::app::testing
