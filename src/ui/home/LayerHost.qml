import QtQuick
import Vorn.Design
import Vorn.Home
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// Every open layer but the conversation, bottom first, each over its own dimming layer: only the
// top one is live, the ones beneath at 0.7 and inert. A click on the top dimming layer (one the
// view does not cover: each view lies on a LayerCover) peels the
// topmost thing. A layer whose view is not part of the home yet (settings, adding an account,
// feedback) shows its dimming layer alone.
Item {
    id: root

    required property HomeEntry entry
    readonly property HomeViewModel view: root.entry.view

    HomeLook { id: look }

    // Escape, a close or a page going back gives the keyboard back to what opened the layer or
    // page; with nothing to go back to, to the ask field.
    LayerFocus {
        id: layerFocus
        item: root
        onFellBack: root.view.keyboardToAsk()
    }
    readonly property int layerCount: root.view.layers.count
    onLayerCountChanged: layerFocus.layersChanged(root.layerCount)
    // The conversation coming or going gives the keyboard to the ask field shown after it.
    readonly property bool conversationOpen: root.view.conversationOpen
    onConversationOpenChanged: layerFocus.forget()

    // A list so that a closed layer can leave with its transition before its view goes; the
    // layers lie on one another (each entry is 0 high and draws over the whole host).
    ListView {
        anchors.fill: parent
        interactive: false
        model: root.view.layers

        delegate: Item {
            id: shownLayer
            objectName: "layer"

            required property int index
            required property string view
            required property bool isTop
            required property real layerOpacity
            required property bool backdrop
            required property bool instant
            required property real viewWidth
            required property bool hasWidth
            required property real viewMaxHeight
            required property bool hasMaxHeight
            required property real viewHeight
            required property bool hasHeight
            required property string list
            required property string itemId
            required property bool composes
            required property string intent
            required property string itemKind
            required property string payloadId
            required property bool isItemsSheet
            required property bool isRemindersSheet
            required property bool isReminderCard
            required property bool isMeetingCard
            required property bool isPicture
            required property bool isContacts
            required property bool isLoopCard
            required property bool isReport
            required property bool isWhatsNew
            required property bool isSettings
            required property bool isFeedback
            required property bool isAddAccount
            required property string section
            required property string addStart

            // Set as the layer's leave transition starts: a leaving view takes no key.
            property bool isLeaving: false
            // Only the top layer takes the pointer, and not while it leaves: a click then reaches
            // what is coming back into view behind it.
            readonly property bool takesPointer: Rules.both(shownLayer.isTop, Rules.not_(shownLayer.isLeaving))

            width: root.width
            height: 0

            // A new layer's dimming fades in and the layer zooms in from 0.985 while it fades in (a
            // plain fade under reduce motion), once, as it comes: nothing it binds starts them again.
            Component.onCompleted: coming.start()
            ParallelAnimation {
                id: coming
                NumberAnimation {
                    target: dim
                    property: "opacity"
                    from: Rules.pickNumber(shownLayer.instant, look.dimOpacity, 0)
                    to: look.dimOpacity
                    duration: Rules.pickNumber(shownLayer.instant, 0, look.quickMs)
                    easing.type: Easing.OutQuad
                }
                NumberAnimation {
                    target: area
                    property: "scale"
                    from: Rules.pickNumber(Rules.either(shownLayer.instant, area.DesignEnvironment.reduceMotion), 1, look.zoomFrom)
                    to: 1
                    duration: Rules.pickNumber(Rules.either(shownLayer.instant, area.DesignEnvironment.reduceMotion), 0, look.quickMs)
                    easing.type: Easing.OutQuad
                }
            }

            // The layer stays until its leave transition has ended, and goes on the next turn.
            ListView.delayRemove: presence.present
            ListView.onRemove: leaving.start()
            FadeHold {
                id: presence
                shown: Rules.not_(shownLayer.isLeaving)
                fading: leaving.running
            }
            SequentialAnimation {
                id: leaving
                PropertyAction { target: shownLayer; property: "isLeaving"; value: true }
                ParallelAnimation {
                    NumberAnimation {
                        target: dim
                        property: "opacity"
                        to: 0
                        duration: Rules.pickNumber(shownLayer.instant, 0, look.quickMs)
                        easing.type: Easing.OutQuad
                    }
                    NumberAnimation {
                        target: area
                        property: "opacity"
                        to: 0
                        duration: Rules.pickNumber(shownLayer.instant, 0, look.quickMs)
                        easing.type: Easing.OutQuad
                    }
                    NumberAnimation {
                        target: area
                        property: "scale"
                        to: Rules.pickNumber(Rules.either(shownLayer.instant, area.DesignEnvironment.reduceMotion), 1, look.zoomFrom)
                        duration: Rules.pickNumber(shownLayer.instant, 0, look.quickMs)
                        easing.type: Easing.OutQuad
                    }
                }
            }

            Rectangle {
                id: dim
                objectName: "dimmingLayer"
                width: root.width
                height: root.height
                color: look.dimColor
                opacity: look.dimOpacity
                Accessible.ignored: true
                // An item, not a pointer handler: a handler would also see a press that the view
                // above took.
                MouseArea {
                    anchors.fill: parent
                    enabled: shownLayer.takesPointer
                    onClicked: root.view.dimClicked()
                }
            }

            AccessibleScope {
                id: area
                objectName: "layerArea"
                x: root.view.layerX
                y: root.view.layerY
                width: root.view.layerWidth
                height: root.view.layerHeight
                opacity: shownLayer.layerOpacity
                enabled: shownLayer.takesPointer
                open: shownLayer.isTop
                // The keyboard never rests on a part of the top layer that is no control.
                holdsFocus: shownLayer.takesPointer
                DesignEnvironment.backdrop: shownLayer.backdrop
                DesignEnvironment.ground: look.dimGround
                DesignEnvironment.shown: shownLayer.takesPointer
                Behavior on opacity {
                    NumberAnimation {
                        duration: Rules.pickNumber(area.DesignEnvironment.reduceMotion, look.reducedMs, look.quickMs)
                        easing.type: Rules.pickNumber(area.DesignEnvironment.reduceMotion, Easing.InOutQuad, Easing.OutQuad)
                    }
                }

                LayerSlot {
                    LayerCover {}
                    id: itemsSheetSlot
                    anchors.centerIn: parent
                    active: Rules.both(shownLayer.isItemsSheet, root.entry.hasItems)
                    width: shownLayer.viewWidth
                    view: look.itemsSheetView
                    entry: root.entry
                    layerRow: shownLayer
                    frame: area
                }
                LayerSlot {
                    LayerCover {}
                    id: remindersSheetSlot
                    anchors.centerIn: parent
                    active: Rules.both(shownLayer.isRemindersSheet, root.entry.hasReminders)
                    view: look.remindersSheetView
                    entry: root.entry
                    layerRow: shownLayer
                    frame: area
                }
                LayerSlot {
                    LayerCover {}
                    id: reminderCardSlot
                    anchors.centerIn: parent
                    active: Rules.both(shownLayer.isReminderCard, root.entry.hasReminders)
                    view: look.reminderCardView
                    entry: root.entry
                    layerRow: shownLayer
                    frame: area
                }
                LayerSlot {
                    LayerCover {}
                    id: loopCardSlot
                    objectName: "loopCardSlot"
                    anchors.centerIn: parent
                    active: Rules.both(shownLayer.isLoopCard, root.entry.hasItems)
                    view: look.loopCardView
                    entry: root.entry
                    layerRow: shownLayer
                    frame: area
                }
                LayerSlot {
                    LayerCover {}
                    id: reportSlot
                    objectName: "reportSlot"
                    anchors.centerIn: parent
                    active: Rules.both(shownLayer.isReport, root.entry.hasItems)
                    view: look.reportView
                    entry: root.entry
                    layerRow: shownLayer
                    frame: area
                }
                LayerSlot {
                    LayerCover {}
                    id: settingsSlot
                    objectName: "settingsSlot"
                    anchors.centerIn: parent
                    active: Rules.both(shownLayer.isSettings, root.entry.hasSettings)
                    height: shownLayer.viewHeight
                    view: look.settingsView
                    entry: root.entry
                    layerRow: shownLayer
                    frame: area
                }
                LayerSlot {
                    LayerCover {}
                    id: feedbackSlot
                    objectName: "feedbackSlot"
                    anchors.centerIn: parent
                    active: Rules.both(shownLayer.isFeedback, root.entry.hasSettings)
                    view: look.feedbackView
                    entry: root.entry
                    layerRow: shownLayer
                    frame: area
                }
                LayerSlot {
                    LayerCover {}
                    id: addAccountSlot
                    objectName: "addAccountSlot"
                    anchors.centerIn: parent
                    active: Rules.both(shownLayer.isAddAccount, root.entry.hasSettings)
                    view: look.addAccountView
                    entry: root.entry
                    layerRow: shownLayer
                    frame: area
                }
                LayerSlot {
                    LayerCover {}
                    id: whatsNewSlot
                    objectName: "whatsNewSlot"
                    anchors.centerIn: parent
                    active: shownLayer.isWhatsNew
                    view: look.whatsNewView
                    entry: root.entry
                    layerRow: shownLayer
                    frame: area
                }
                LayerSlot {
                    LayerCover {}
                    id: meetingCardSlot
                    anchors.centerIn: parent
                    active: Rules.both(shownLayer.isMeetingCard, root.entry.hasMeetings)
                    view: look.meetingCardView
                    entry: root.entry
                    layerRow: shownLayer
                    frame: area
                }
                LayerSlot {
                    id: pictureSlot
                    anchors.fill: parent
                    active: Rules.both(shownLayer.isPicture, root.entry.hasHistory)
                    view: look.pictureView
                    entry: root.entry
                    layerRow: shownLayer
                    frame: area
                }
                LayerSlot {
                    LayerCover {}
                    id: contactsSlot
                    anchors.centerIn: parent
                    active: Rules.both(shownLayer.isContacts, root.entry.hasContacts)
                    height: shownLayer.viewHeight
                    view: look.contactsView
                    entry: root.entry
                    layerRow: shownLayer
                    frame: area
                }
            }
        }
    }
}
