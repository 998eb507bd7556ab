#pragma once

#include <QDate>
#include <QString>
#include <QTime>

class Dataset;

// The SMS settings row's part that composes the intake message.
struct IntakeSmsSettings
{
    bool on = false;       // AKTIFLIK other than 0
    bool withName = false; // SMS_KABUL_ISIM = 1
    bool withKg = false;   // SMS_KABUL_KG = 1
    bool withWhen = false; // SMS_KABUL_TARIH = 1
    QString body;          // SMS_MESAJ_KABUL
};

// From the current row of the SMS settings dataset (tableSMSAYARI).
IntakeSmsSettings intakeSmsSettingsFrom(Dataset& smsAyari);

// The counter's boxes the message is made of.
struct IntakeSmsBoxes
{
    QString name; // comboMusteriAdi
    QString crop; // Edit6
    QDate date;   // DateTimePicker1
    QTime time;   // sTimePicker1
    // The crop box's change composed it: an emptied crop box leaves the quantity out and puts the
    // text in as a first line.
    bool fromCropBox = false;
};

// The message shown in the memo before the commit.
QString intakeSmsText(const IntakeSmsSettings& settings, const IntakeSmsBoxes& boxes);
