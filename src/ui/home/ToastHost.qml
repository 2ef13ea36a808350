import QtQuick
import Vorn.Design
import Vorn.Home
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The app-wide queue's current toast at the bottom of the home.
Item {
    id: root

    required property HomeViewModel view

    Toast {
        objectName: "toast"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        visible: root.view.toastShown
        message: root.view.toastMessage
        systemImage: root.view.toastImage
        meaning: root.view.toastMeaning
        offersUndo: root.view.toastOffersUndo
        offersDismiss: true
        reasonsPrompt: root.view.toastPrompt
        hasPrompt: root.view.toastHasPrompt
        reasons: root.view.toastReasons
        onUndo: root.view.toastUndo()
        onReason: root.view.toastReason(picked.id)
        onDismiss: root.view.toastDismiss()
    }
}
