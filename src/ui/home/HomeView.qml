import QtQuick
import Vorn.Design
import Vorn.Home
import Vorn.Bridge
import Vorn.Ask
import Vorn.Guide
// The Qt 6.4 linter knows neither QtQuick enums, value types nor attached types reached by id.
// qmllint disable type deferred-property-id unqualified

// The panel's home and everything the navigator opens above it, back to front: the veil, the
// glass click catcher, the star field, the columns (or the conversation's), the corner bar, the
// ask bar, the headline and the bar under it, the layer host, the confirm-Google sheet and the
// toast. `overlays` lies over all of it with the tour's overlay, the space the marked views
// report their frames in.
Item {
    id: home
    objectName: "homeView"

    required property HomeEntry entry
    readonly property HomeViewModel view: home.entry.view
    readonly property alias overlays: overlays
    readonly property alias conversation: chat
    // A layer opening or closing over the home takes the pointer from every tip's owner: the
    // tips fade out as on a leave.
    readonly property int layerCount: home.view.layers.count
    onLayerCountChanged: tips.requests.leaveAll()
    // So does the conversation opening or closing over it.
    readonly property bool conversationOpen: home.view.conversationOpen
    onConversationOpenChanged: tips.requests.leaveAll()

    HomeLook { id: look }

    focus: true
    onWidthChanged: home.view.resize(home.width, home.height)
    onHeightChanged: home.view.resize(home.width, home.height)
    Component.onCompleted: home.view.place(home)
    Keys.onPressed: (event) => event.accepted = home.view.keyPressed(event.text, event.modifiers)

    DesignEnvironment.onScreen: home.view.onScreen
    DesignEnvironment.putAway: home.view.putAway
    DesignEnvironment.escapeStack: home.view.escapeStack
    DesignEnvironment.editing: home.view.editing
    DesignEnvironment.photoLoader: home.entry.photoLoader

    // Tab and Shift+Tab through the panel in reading order.
    TabChain { item: home }

    // One minute for every relative time of the panel, paused while it is off screen.
    MinuteClock { item: home }

    TooltipHost {
        id: tips
        anchors.fill: parent

        AccessibleScope {
            id: stage
            anchors.fill: parent
            // Inert under the tour, drawn as it is: the tour's holes show the controls they name.
            // A closed scope meanwhile: a screen reader meets the tour alone.
            enabled: home.view.tourOff
            open: home.view.tourOff
            DesignEnvironment.backdrop: Rules.not_(home.view.tourOff)

            PanelVeil { anchors.fill: parent }

            MouseArea {
                objectName: "glassCatcher"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton
                Accessible.ignored: true
                onPressed: home.view.glassClicked()
            }

            Fading {
                objectName: "starFieldFade"
                width: home.width
                height: home.view.starFieldHeight
                shown: Rules.not_(home.view.conversationOpen)
                StepBack {
                    anchors.fill: parent
                    isBack: home.view.homeSetBack
                    StarField {
                        anchors.fill: parent
                        keepClear: home.view.starsKeepClear
                        isLive: home.view.onScreen
                    }
                }
            }

            Fading {
                objectName: "homeColumnsFade"
                x: home.view.contentX
                y: home.view.columnsY
                width: home.view.contentWidth
                height: home.view.columnHeight
                shown: Rules.not_(home.view.conversationOpen)
                StepBack {
                    id: columns
                    anchors.fill: parent
                    isBack: home.view.columnsSetBack
                    HomeColumns {
                        anchors.horizontalCenter: parent.horizontalCenter
                        entry: home.entry
                    }
                }
            }
            Fading {
                objectName: "chatColumnsFade"
                x: home.view.contentX
                y: look.chatTop
                width: home.view.contentWidth
                height: home.view.chatColumnHeight
                shown: home.view.conversationOpen
                StepBack {
                    anchors.fill: parent
                    isBack: home.view.homeSetBack
                    ChatColumns {
                        id: chat
                        anchors.horizontalCenter: parent.horizontalCenter
                        entry: home.entry
                        live: home.view.conversationOpen
                    }
                }
            }

            StepBack {
                x: look.cornerInset
                y: look.cornerInset
                width: home.view.cornerBarWidth
                height: look.cornerButton
                isBack: home.view.homeSetBack
                CornerBar {
                    anchors.fill: parent
                    entry: home.entry
                }
            }

            Fading {
                objectName: "askBarFade"
                x: home.view.bandX
                y: home.view.askBarY
                width: home.view.bandWidth
                height: askBar.height
                shown: Rules.not_(home.view.conversationOpen)
                StepBack {
                    anchors.fill: parent
                    isBack: home.view.homeSetBack
                    Loader {
                        id: askBar
                        objectName: "homeAskBar"
GuideMark.target: look.markAskBar
GuideMark.when: Rules.not_(home.view.conversationOpen)
GuideMark.board: home.view.guideBoard
                        width: parent.width
                        active: home.entry.hasAsk
                        sourceComponent: AskBar {
                            bar: home.entry.ask.bar
                        }
                    }
                }
            }

            Fading {
                objectName: "headlineFade"
                y: home.view.greetingTop
                width: home.width
                height: look.headlineHeight
                shown: Rules.not_(home.view.conversationOpen)
                StepBack {
                    anchors.fill: parent
                    isBack: home.view.homeSetBack
                    Headline {
                        anchors.fill: parent
                        view: home.view
                        enabled: false
                    }
                }
            }
            Fading {
                objectName: "underBarFade"
                x: home.view.contentX
                y: home.view.underBarY
                width: home.view.contentWidth
                height: look.underBarHeight
                shown: Rules.not_(home.view.conversationOpen)
                StepBack {
                    anchors.fill: parent
                    isBack: home.view.homeSetBack
                    UnderBar {
                        anchors.fill: parent
                        entry: home.entry
                    }
                }
            }

            LayerHost {
                objectName: "layerHost"
                anchors.fill: parent
                entry: home.entry
            }

            Fading {
                objectName: "confirmDimFade"
                anchors.fill: parent
                shown: home.view.confirmSheetUp
                Rectangle {
                    objectName: "confirmDim"
                    anchors.fill: parent
                    color: look.dimColor
                    opacity: look.dimOpacity
                    Accessible.ignored: true
                    TapHandler { onTapped: home.view.confirmDimClicked() }
                }
            }
            Item {
                x: home.view.layerX
                y: home.view.layerY
                width: home.view.layerWidth
                height: home.view.layerHeight
                VornTransition {
                    id: confirmSheet
                    anchors.centerIn: parent
                    shown: home.view.confirmSheetUp
                    kind: look.zoom
                    motion: look.quick
                    Loader {
                        active: Rules.either(confirmSheet.shown, confirmSheet.present)
                        sourceComponent: ConfirmGoogleSheet {
                            objectName: "confirmGoogleSheet"
                            width: look.sheetWidth
                            view: home.view
                        }
                    }
                }
            }

            // A toast stands at the bottom of the home, or above the conversation's composer
            // while the conversation is open, so it never covers what the user types.
            ToastHost {
                objectName: "toastHost"
                width: home.width
                height: Rules.pickNumber(home.view.conversationOpen, look.chatTop + chat.composerTop - look.toastAboveComposer,
                                         home.height - look.toastBottom)
                view: home.view
                isActive: true
            }
        }

        Item {
            id: overlays
            objectName: "homeOverlays"
            anchors.fill: parent
            GuideOverlay {
                objectName: "guideOverlay"
                anchors.fill: parent
                overlay: home.entry.guide.overlay
            }
        }
    }
}
