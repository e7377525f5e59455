/*
 * Builds the front desk's texts from the interface texts and shows captions as the operator sees
 * them. ReadDeskTexts fills one DeskTexts per operation. Most entries come from the "RECEIPTION"
 * section, each key paired with its English default. The card-count caption and the issue-card
 * message come from elsewhere, so they match the rest of the program. ShownCaption undoes the
 * doubled "&" that some captions carry.
 */
#include "operations/frontdesk/desktexts.h"

#include "core/sharedtexts.h"
#include "core/texts.h"

DeskTexts ReadDeskTexts()
{
    const InterfaceTexts t = InterfaceTexts::section("RECEIPTION");
    DeskTexts d;
    d.InputRoomNo = t("InputRoomNo", "Please Input Room No.");
    d.msgOverCards = t("msgOverCards", "Sorry, The number of issued card is exceed.");
    d.msgNotVC = t("msgNotVC", "The selected room is not ready. Are you sure to Issue Card?");
    d.msgFurtherCard = t("msgFurtherCard", "The room has a guest already. Issue a further card for this room?");
    d.msgCheckOutNoCard = t("msgCheckOutNoCard", "Check the guest out without the card?");
    d.errExpiredTime = t("errExpiredTime", "Time of Check-Out must Greater than Now");
    d.msgExceedYuDing = t("msgExceedYuDing", "There has reservation, Continue?");
    // Not read from "RECEIPTION": the shared Common text is used, so issuing a card here reports
    // success in the same words as the rest of the program.
    d.msgIssueCardOK = Common.msgIssueCardOK;
    d.msgSelectGuest = t("msgSelectGuest", "Please Select a Guest to Check Out");
    d.msgCheckOutNoCardOK = t("msgCheckOutNoCardOK", "Check-out without card successfully");
    d.msgCheckOutByCardOK = t("msgCheckOutByCardOK", "Check-out with card successfully, Card Erased");
    d.msgNotGuestCard = t("msgNotGuestCard", "Sorry, The type of card is not guest card. Please try again");
    d.msgNoGuestInfo = t("msgNoGuestInfo", "Sorry, No Guest Infomation match this card");
    d.msgCardErase = t("msgCardErase", "Are you sure to Erase Card?");
    d.msgCardEraseOK = t("msgCardEraseOK", "Card Erase Success");
    d.errCardErase = t("errCardErase", "Card Erase Failure");
    // SameCardOnEncoder shows this text (N9069) when the card on the encoder is no longer the card
    // the operation began with.
    d.msgOtherCard = t("msgOtherCard", "This is not the card the operation began with. Please put that card on the encoder.");
    // CheckOutWithCard shows this (E0096) when the erase succeeded but the commit failed, so the
    // operator knows check-out without card can still end the stay.
    d.errCheckOutNotRecorded = t("errCheckOutNotRecorded",
                                 "The card is erased, but the check-out could not be recorded: the stay is still "
                                 "open. Check the guest out without card to finish.");
    d.msgTeamCheckOut = t("msgTeamCheckOut", "Are you sure to Check-Out All Rooms of this Group?");
    d.msgTeamCheckOutOK =
        t("msgTeamCheckOutOK", "Group Check-out successfully, Please erase all cards one by one later.");
    d.msgInputNameAndCNo = t("msgInputNameAndCNo", "Please do not forget input the two items:");
    d.msgReservationOK = t("msgReservationOK", "Make reservation success.");
    d.msgCancelReservation = t("msgCancelReservation", "Are you sure to cancel this reservation?");
    d.msgCancelReservation1 =
        t("msgCancelReservation1", "Note: Cancel the reservation of all rooms which list on the left.");
    d.msgCancelReservationOK = t("msgCancelReservationOK", "This reservation has been cancelled.");
    d.msgNoRoomListed = t("msgNoRoomListed", "There is no room to work on in the list of selected rooms.");
    d.msgReservationNotYet =
        t("msgReservationNotYet", "This reservation begins on a later day. Are you sure to check it in now?");
    d.RoomNo = t("RoomNo", "Room No.");
    d.CNo = t("CNo", "Credential No.");
    d.GuestName = t("GuestName", "Name");
    d.CardCount = t("CardCount", "Cards Count");
    // Read from the "ROOMSDEFINATION" section, so the card-number caption matches the one the
    // rooms definition uses.
    d.CardNum = InterfaceTexts::section("ROOMSDEFINATION")("CardNum", "Card Num");
    d.ExpiredDate = t("ExpiredDate", "Expiry");
    d.Change = t("Change", "Room Change");
    d.Postponed = t("Postponed", "Postpone");
    // The doubled "&" in this caption is undone by ShownCaption wherever the caption is shown.
    d.NewCheckIn = t("NewCheckIn", "New Check-In && Cover Cards Before");
    d.ReservationCheckIn = t("ReservationCheckIn", "Reservation Check-In");
    d.tReservCkIn = t("tReservCkIn", "Reservation Check-In");
    return d;
}

QString ShownCaption(const QString &caption)
{
    // The caption is const, so the replace works on a copy. Each non-overlapping "&&" becomes "&",
    // scanning left to right: "New Check-In && Cover Cards Before" shows as "New Check-In & Cover
    // Cards Before", and "&&&" shows as "&&".
    QString shown = caption;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
}
