import QtQuick
import Vorn.Design

// Every control of the kit in the states of its look table, for the render test and reviewers.
Window {
    width: 1280
    height: 900
    visible: true
    color: "#16161b"

    TooltipHost {
        anchors.fill: parent

        PanelVeil { anchors.fill: parent }

        Column {
            x: 24; y: 20
            spacing: 14

            Row {
                spacing: 8
                Repeater {
                    model: ["today", "important", "low", "stopReading", "vorn", "dueNow", "missed", "done"]
                    delegate: VornButton { required property string modelData; title: modelData; meaning: modelData }
                }
            }
            Row {
                spacing: 8
                VornButton { title: "Disabled"; meaning: "today"; enabled: false }
                Item {
                    width: backdropped.width; height: backdropped.height
                    DesignEnvironment.backdrop: true
                    VornButton { id: backdropped; title: "On a backdrop"; meaning: "today"; enabled: false }
                }
                Item {
                    width: forced.width; height: forced.height
                    DesignEnvironment.forceHover: true
                    VornButton { id: forced; title: "Lifted"; meaning: "today" }
                }
                VornButton { title: "Quiet"; variant: "quiet"; systemImage: "plus" }
                VornButton { title: "Primary tone"; variant: "quiet"; tone: "primary" }
                VornButton { title: "Stop reading"; variant: "quiet"; tone: "meaning"; toneMeaning: "stopReading" }
                VornButton { title: "Close"; systemImage: "xmark"; variant: "icon"; diameter: 30 }
                VornButton { title: "Add"; systemImage: "plus"; variant: "icon"; diameter: 36; raised: true }
                LogoButton { title: "Sign in with Google"; logo: "GoogleLogo" }
                BrandMark { name: "WhatsAppLogo"; size: 36 }
                BrandMark { name: "GoogleCalendarLogo"; size: 26 }
                BrandMark { name: "NoSuchLogo"; size: 26 }
            }
            Row {
                spacing: 14
                VornSwitch { isOn: true }
                VornSwitch { isOn: false }
                VornSwitch { isOn: true; isBusy: true }
                VornSwitch { isOn: true; meaning: "done" }
                SwitchRow { width: 300; title: "Reminders"; detail: "Tell me before something is due"; isOn: true }
                MarkToggle { title: "Important"; systemImage: "star"; onSystemImage: "star.fill"; isOn: true; spin: 72 }
                MarkToggle { title: "Important"; systemImage: "star" }
                IconChoice {
                    options: [{ value: "silent", title: "Silent", systemImage: "bell.slash" },
                              { value: "sound", title: "Sound", systemImage: "speaker.wave.2" }]
                    selection: "sound"
                }
            }
            Row {
                spacing: 10
                BandSwitch { width: 300; title: "Vorn reads Ana"; detail: "Messages from Ana are read"; isOn: false }
                BandSwitch { width: 300; title: "Vorn stopped reading"; isOn: true }
                BandSwitch { width: 300; title: "Leaning"; isOn: false; isLeaning: true }
            }
            Row {
                spacing: 10
                VornTextField { width: 260; label: "Search"; prompt: "Search people"; systemImage: "magnifyingglass" }
                VornTextField { width: 260; label: "When"; text: "tomorrow 9"; reading: "Tue 9:00"; readingMeaning: "vorn" }
                VornTextField { width: 260; label: "Notes"; multiline: true; prompt: "Write a note" }
            }
            Row {
                spacing: 12
                Avatar { name: "Ana Ruiz"; size: 40 }
                Avatar { name: "Bo Chen"; size: 40; isImportant: true }
                Avatar { name: "Cara Diaz"; size: 40; stopsReading: true }
                Avatar { name: "+44 20 7946"; size: 40 }
                Avatar { name: "élodie"; size: 28 }
                Count { value: 12; noun: "items" }
                AccountDot { colorIndex: 1; size: 10 }
                NumberTag { name: "Work"; tint: 1 }
                NumberPlaceLine { name: "Personal"; number: "+1 555 0100" }
                DotStrip { phase: "working"; count: 5 }
                DotStrip { phase: "done"; count: 5; zuduviIsLeading: false }
            }
            Row {
                spacing: 18
                Zuduvi { size: 48; mood: "idle" }
                Zuduvi { size: 48; mood: "thinking" }
                Zuduvi { size: 48; mood: "happy" }
                Zuduvi { size: 48; mood: "concerned" }
                Item {
                    width: 48; height: 48
                    DesignEnvironment.reduceMotionOverride: true
                    Zuduvi { size: 48; mood: "happy" }
                }
                Zuduvi { size: 16; mood: "idle" }
                VornMark { size: 28; mood: "thinking" }
                VornMark { size: 28; mood: "happy" }
                VornLockup { size: 24; leading: "Meet" }
                VoiceText { width: 260; size: "large"; text: "Good morning. Three things need you." }
            }
            Row {
                spacing: 12
                Column {
                    spacing: 6
                    Bubble { width: 300; from: "theirs"; text: "Are we still on for Friday?" }
                    Bubble { width: 300; from: "vorn"; text: "I drafted a reply for you." }
                    Bubble { width: 300; from: "yours"; text: "Yes, see you at 7." }
                }
                DraftFrame {
                    width: 280
                    label: "Draft"
                    DraftText { width: 252; text: "Sounds good, see you Friday at 7." }
                }
                InlineConfirm {
                    width: 300
                    message: "Unlink this number? Its loops stay."
                    confirmTitle: "Unlink"
                    meaning: "stopReading"
                }
                InlineConfirm {
                    width: 300
                    message: "Sign out?"
                    confirmTitle: "Sign out"
                    failure: "Could not sign out. Try again."
                }
            }
            Row {
                spacing: 14
                FormGroup {
                    width: 380
                    title: "Notifications"
                    detail: "How Vorn tells you about new things."
                    SettingRow { width: 352; mark: "symbol"; markName: "bell"; title: "Banners"; label: "beta"; detail: "Shown at the top"
                        VornSwitch { isOn: true } }
                    FormDivider { width: 352 }
                    SettingRow { width: 352; mark: "zuduvi"; markMood: "happy"; title: "Daily summary"; isChecking: true }
                    FormDivider { width: 352 }
                    SettingRow { width: 352; mark: "face"; markName: "Ana Ruiz"; title: "Ana Ruiz"; detail: "Not read"; detailMeaning: "stopReading" }
                }
                EmptyState {
                    width: 220; height: 160
                    title: "Nothing on the calendar"
                    message: "Enjoy the quiet afternoon."
                    zuduvi: "idle"
                    actionTitle: "Try again"
                    offersAction: true
                }
                VornSheet {
                    width: 300; height: 200
                    title: "People"
                    titleIcon: "person.2.fill"
                    offersClose: true
                    scrolls: true
                    Repeater {
                        model: 8
                        delegate: Text { required property int index; text: "Row " + index; color: "#f2f2f5"; height: 24 }
                    }
                }
                ListSheet {
                    width: 300; maxHeight: 220
                    title: "All loops"; count: 500
                    offersClose: true
                    model: 500
                    delegate: Text { required property int index; width: 284; height: 24; leftPadding: 12; text: "Loop " + index; color: "#f2f2f5" }
                }
            }
        }
    }
}
