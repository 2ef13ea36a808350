// The design components in their states, for the rendered picture.
import QtQuick
import Qt5Compat.GraphicalEffects
import Vorn.Design

Rectangle {
    id: page
    width: 1100
    height: 2000
    color: "#1e1f24"
    DesignEnvironment.now: new Date(2026, 0, 5, 9, 0, 0)
    DesignEnvironment.reduceMotionOverride: true

    Column {
        x: 24; y: 20; width: 500; spacing: 14

        Text { text: "Rows"; color: "#8a8a90"; font.pixelSize: 12 }
        ListRow {
            width: 500; title: "Pay rent"; detail: "Landlord"; tagName: "Home"; icon: "calendar"
            when: new Date(2026, 0, 5, 9, 5, 0); whenStyle: "countdown"; whenMeaning: "dueNow"; opens: true
            actions: [{ title: "Done", systemImage: "checkmark" }, { title: "Snooze", systemImage: "clock" }]
        }
        ListRow {
            width: 500; title: "Call Ana back"; subtitle: "She asked about Friday"; icon: "phone"; iconMeaning: "important"
            when: new Date(2026, 0, 5, 16, 30, 0); whenStyle: "moment"; opens: true
            DesignEnvironment.forceHover: true
            actions: [{ title: "Done", systemImage: "checkmark", meaning: "done" }, { title: "Snooze", systemImage: "clock" }]
        }
        ListRow {
            width: 500; title: "Ana Ruiz"; subtitle: "Asked about the slides"; avatarName: "Ana Ruiz"; isImportant: true
            when: new Date(2026, 0, 5, 8, 40, 0); whenStyle: "since"; opens: true
        }
        ListRow { width: 500; title: "Reading your chats"; mood: "thinking"; tagName: "Work" }
        ListRow {
            width: 500; title: "Old reminder"; detail: "closed"; icon: "bell"; dimmed: true
            when: new Date(2026, 0, 4, 18, 0, 0); whenStyle: "since"
        }

        Text { text: "Toast"; color: "#8a8a90"; font.pixelSize: 12 }
        Toast {
            width: 500; message: "Reminder moved to tomorrow"; systemImage: "checkmark"; meaning: "done"
            offersUndo: true; offersDismiss: true; hasPrompt: true; reasonsPrompt: "Why?"
            reasons: [{ id: "busy", title: "Busy" }, { id: "later", title: "Later" }, { id: "done", title: "Already done" }]
        }

        Text { text: "Message text"; color: "#8a8a90"; font.pixelSize: 12 }
        Rectangle {
            width: 320; height: words.implicitHeight + 20; radius: 18; color: "#005c4b"
            MentionWords {
                id: words
                x: 14; y: 10; width: 292
                text: "Thanks @Studio North, see you at 9 with @4917012345!"
                mentions: [{ token: "@Studio North", name: "Studio North" }]
                size: 14; color: "#e9edef"; chipFill: "#2effffff"; chipInk: "#e9edef"
                room: "\u2003Today 9 AM"; roomSize: 10.5; maxLines: 7
            }
        }
        RichWords {
            width: 480
            hasLinkLook: true; linkColor: "#7db4fa"; linkHoverColor: "#b4d4ff"
            runs: [{ text: "Read ", size: 13, color: "#f2f2f5" }, { text: "the meeting notes", size: 13, color: "#f2f2f5", link: "https://example.org/notes" },
                   { text: " before you go.", size: 13, color: "#f2f2f5" }]
        }
        Text { text: "Gist"; color: "#8a8a90"; font.pixelSize: 12 }
        MessageGist {
            width: 480; text: "Can you bring the slides for @Studio North tomorrow?"; name: "Ana Ruiz"; group: "Book club"; inGroup: true
            time: new Date(Date.UTC(2026, 0, 5, 8, 40, 0)); mentions: [{ token: "@Studio North", name: "Studio North" }]
        }
        MessageGist { width: 480; text: "On my way"; mine: true; name: "Me"; leans: false }
        QuoteLine { width: 480; text: "Can we move it to Friday?"; mine: false; lineLimit: 2 }
        QuoteLine { width: 480; text: "Sure, Friday works."; mine: true; lineLimit: 2 }
        WiggleRule { width: 480; text: "Yesterday"; color: "#6c6c72" }

        Text { text: "Reply"; color: "#8a8a90"; font.pixelSize: 12 }
        ReplyBubble {
            width: 480; placeholder: "Reply to Ana"
            beside: ReplyKindToggle { quote: true; whose: "Ana's" }
        }
        ReplyBubble {
            width: 480; text: "Yes, I'll bring them. See you at nine, and I will also print the handouts for everyone."
            TextEdit {
                anchors.fill: parent; wrapMode: TextEdit.Wrap; color: "#f2f2f5"; font.family: "Inter"; font.pixelSize: 14
                text: "Yes, I'll bring them. See you at nine, and I will also print the handouts for everyone."
            }
        }
        SentBubble { width: 480; text: "On my way"; sent: false }
        SentBubble { width: 480; text: "On my way"; sent: true }
        Row {
            spacing: 12
            ReplyKindToggle { quote: true; whose: "Ana's" }
            ReplyKindToggle { quote: false; whose: "Ana's" }
            GroupMark { group: "Book club"; size: 38 }
            GroupStack { group: "Book club"; person: "Ana Ruiz"; size: 38 }
            GroupStack { group: "Hiking"; person: "Ben Ortiz"; size: 25 }
        }
    }

    Column {
        x: 560; y: 20; width: 500; spacing: 14

        Text { text: "Stage"; color: "#8a8a90"; font.pixelSize: 12 }
        MessageStage {
            width: 500; hasMessage: true
            history: Rectangle { width: 500; height: 120; color: "#2a2a30" }
            Component.onCompleted: { gist.text = "Are we still on for Friday?"; gist.name = "Ben Ortiz" }
        }
        Text { text: "Skeletons"; color: "#8a8a90"; font.pixelSize: 12 }
        Skeleton { width: 500; kind: "cards"; count: 1 }
        Skeleton { width: 500; kind: "timedRows"; count: 2 }
        Skeleton { width: 500; kind: "rows"; count: 2 }

        Text { text: "Progress and waiting"; color: "#8a8a90"; font.pixelSize: 12 }
        StepProgress { current: 1; count: 4 }
        SoftProgressBar { width: 240; height: 6; fraction: 0.4; meaning: "vorn" }
        WaitingDots { meaning: "vorn"; dotSize: 5 }
        Row {
            spacing: 8
            WhenText { date: new Date(2026, 0, 5, 9, 5, 0); style: "countdown"; meaning: "dueNow" }
            WhenText { date: new Date(2026, 0, 4, 23, 0, 0); style: "since" }
            WhenText { date: new Date(2026, 0, 8, 9, 0, 0); style: "moment" }
        }

        Row {
            spacing: 12
            QuietPill { title: "Waiting"; symbol: "clock"; lit: false }
            QuietPill { title: "Today"; symbol: "sun.max"; lit: true }
        }
        StatusLine { text: "Reading your chats"; mood: "thinking"; fixTitle: "Retry"; offersFix: true }
        Row {
            spacing: 12
            StepButton { title: "Continue"; keys: ["↵"]; minWidth: 160 }
            StepButton { title: "Connect"; waitingTitle: "Connecting"; keys: ["Ctrl", "K"]; minWidth: 160 }
        }

        Text { text: "Tabs and priority"; color: "#8a8a90"; font.pixelSize: 12 }
        SegmentedTabs {
            width: 360; selection: "open"
            options: [{ value: "open", title: "Open" }, { value: "waiting", title: "Waiting" }, { value: "done", title: "Done" }]
        }
        PriorityPicker { width: 360; priority: "important"; name: "Ana" }
        Row {
            spacing: 12
            PriorityMarks { priority: "important"; name: "Ana" }
            PriorityMarks { priority: "normal"; name: "Ben" }
            PriorityMarks { priority: "low"; name: "Cleo"; DesignEnvironment.forceHover: true }
            PriorityMarks { priority: "normal"; name: "Dan"; enabled: false }
            ImportantStar { isOn: true; name: "Eve"; size: 20 }
        }

        Text { text: "QR code"; color: "#8a8a90"; font.pixelSize: 12 }
        Row {
            spacing: 16
            QRCodeImage { size: 150; payload: "2@gallery-linking-code,QkFTRTY0,abcdefgh" }
            QRCodeImage { size: 150; payload: "2@gallery-linking-code,QkFTRTY0,abcdefgh"; veiled: true }
        }

        Text { text: "People"; color: "#8a8a90"; font.pixelSize: 12 }
        PersonRow {
            width: 480; name: "Ana Ruiz"; detail: "+49 170 1234567 · Work"; isImportant: true
            PriorityMarks { priority: "important"; name: "Ana Ruiz" }
        }
        PersonRow { width: 480; name: "Ben Ortiz"; stopsReading: true; DesignEnvironment.forceHover: true }
        PersonRow {
            width: 480; name: "Cleo Park"; detail: "Friend"
            PriorityMarks { priority: "low"; name: "Cleo Park" }
        }
        PersonRow { width: 480; name: "Book club"; detail: "Group" }

        Text { text: "Rails"; color: "#8a8a90"; font.pixelSize: 12 }
        Row {
            spacing: 16
            RailSurface { width: 150; height: 345; fill: "#3a3a44" }
            RailSurface { width: 150; height: 40; fill: "#3a3a44" }
            Item {
                width: 150; height: 200
                Rectangle {
                    id: railed
                    anchors.fill: parent
                    color: "#6fa8f5"
                    visible: false
                }
                RailFade { id: railMask; anchors.fill: parent; visible: false; topFade: 10; bottomFade: 28 }
                OpacityMask { anchors.fill: parent; source: railed; maskSource: railMask }
            }
        }
        Text { text: "Working"; color: "#8a8a90"; font.pixelSize: 12 }
        WorkingLine { width: 480; text: "Reading your chats and the calendar" }
        DotLoader { size: 33; color: "#a796ee" }
        StarField {
            width: 480; height: 90; isLive: false
            keepClear: [Qt.rect(150, 30, 180, 30)]
            Text { x: 150; y: 30; width: 180; height: 30; text: "Good morning"; color: "#f2f2f5"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        }
    }
}
