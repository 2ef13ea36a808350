// The QR link screen over one link model: embed it with the view model its screen made.
import Vorn.Linking

QRLinkContent {
    required property QRLinkViewModel link

    content: link
}
