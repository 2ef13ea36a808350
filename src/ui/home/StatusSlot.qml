import QtQuick
import Vorn.Design
import Vorn.Home
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The one status line under the ask bar, with its single fix; nothing when all is well.
Item {
    id: root

    required property HomeViewModel view

    StatusLine {
        objectName: "statusLine"
        anchors.centerIn: parent
        visible: root.view.statusShown
        text: root.view.statusText
        mood: root.view.statusMood
        fixTitle: root.view.statusFixTitle
        offersFix: root.view.statusOffersFix
        onFix: root.view.statusFix()
    }
}
