#pragma once

#include <QString>

// The texts that every screen shares, read once when the logon screen is
// created. The room status texts are also the values stored in RoomInfo.Status.
struct TCommonTexts {
    QString RoomStatus_VC;
    QString RoomStatus_OH;
    QString RoomStatus_OT;
    QString RoomStatus_TO;
    QString RoomStatus_VD;
    QString RoomStatus_OO;
    QString RoomStatus_OC_WalkIn;
    QString RoomStatus_OC_Team;

    QString CardStatus_Erased;
    QString CardStatus_Pending; // a register row whose card may have been written and was never recorded
    QString msgPendingCards;
    QString msgPendingCardErased;
    QString ErrOpenUSB;
    QString ErrNoUSB;
    QString ErrReadCard;
    QString ErrWriteCard;
    QString ErrInput;
    QString errGroupNo;
    QString errBldRoomNo;
    QString errLockNo;
    QString ErrRepeatBldRoomNo;
    QString msgAddRoom;
    QString msgNoCard;
    QString msgIssueCardOK;
    QString sBlankCard;
    QString msgCheckBlank;
    QString sIssueTime;
    QString sExpiredTime;
    QString sShiDuan;
    QString sServerIP;
    QString sServerUser;
    QString sServerPassword;
    QString msgServerLoginAgain;
    QString msgServerFailedAgain;
    QString msgNotSystemCard;
    QString errBackup;
    QString errEraseWritten;
    QString reasonNotRegistered;
    QString reasonStayNotRecorded;
    QString reasonNeverRecorded;
    QString msgBackupRetry;
    QString errBackupFolder;
    QString errBackupPartial;
    QString errBackupLog;
    QString errIniWrite;
};

extern TCommonTexts Common;

// Display names indexed by card kind (0..15) and group operation (16..19).
inline constexpr int kCardTypeNameCount = 20;
inline constexpr int kCardTypeNameLength = 50;
extern QString CardTypeNames[kCardTypeNameCount];
// The name of entry (a card kind or 16 + a group operation); empty outside them.
QString CardTypeName(int entry);

// Fills Common and CardTypeNames from Interface.txt.
void LoadSharedTexts();
