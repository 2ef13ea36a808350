import QtQuick
import Vorn.Design
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// A heading of an optional leading text, the ring and the wordmark in one row.
Row {
    id: lockup

    property real size: 20
    property string leading
    readonly property var metrics: Rules.lockup(lockup.size, lockup.leading)

    spacing: lockup.metrics.spacing
    Accessible.role: Accessible.Heading
    Accessible.name: lockup.metrics.label

    Text {
        anchors.verticalCenter: parent.verticalCenter
        visible: Rules.present(lockup.leading)
        text: lockup.leading
        textFormat: Text.PlainText
        font: Design.systemFontTracked(lockup.size, "medium", lockup.metrics.leadingTracking)
        color: Design.primary
        Accessible.ignored: true
    }
    VornRing {
        anchors.verticalCenter: parent.verticalCenter
        ringHeight: lockup.metrics.ringHeight
    }
    VornWordmark {
        anchors.verticalCenter: parent.verticalCenter
        size: lockup.size
        Accessible.ignored: true
    }
}
