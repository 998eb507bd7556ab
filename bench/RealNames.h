#pragma once

#include <QStringList>

// Names as people write them in a shop's records, in capitals and not, with the Turkish letters:
// the realistic shops of both generators draw their customers from these.
namespace RealNames {

inline const QStringList first{"Ali",     "Ayşe",  "Mehmet", "Fatma",  "Hasan",  "Zeynep",  "İbrahim", "Elif",
                               "Mustafa", "Şule",  "Işıl",   "Ümit",   "Gülşen", "Oğuz",    "Çağrı",   "İsmail",
                               "Ilgaz",   "Özge",  "Yusuf",  "Hatice", "Emine",  "Hüseyin", "Ramazan", "Sevgi",
                               "Kadir",   "Derya", "Ömer",   "Büşra",  "Tuğba",  "Cem"};
inline const QStringList last{"YILMAZ",  "Kaya",   "DEMİR",  "Şahin", "ÇELİK", "Yıldız",  "ÖZTÜRK", "Aydın",
                              "ÖZDEMİR", "Arslan", "DOĞAN",  "Kılıç", "ASLAN", "Çetin",   "KARA",   "Koç",
                              "KURT",    "Özkan",  "ŞİMŞEK", "Polat", "ÖZCAN", "Korkmaz", "ÇAKIR",  "Erdoğan",
                              "YAVUZ",   "Can",    "ACAR",   "Şen",   "AKTAŞ", "Güler",   "YALÇIN", "Güneş",
                              "BOZKURT", "Bulut",  "KESKİN", "Ünal",  "TURAN", "Gül",     "IŞIK",   "Uçar"};

// Customer i's name: 1,200 first-and-last names; every thirtieth customer also has a middle name.
inline QString of(int i)
{
    QString name = first[i % first.size()] + ' ' + last[(i / 30) % last.size()];
    if (i % 30 == 7)
        name.insert(name.indexOf(' '), ' ' + first[(i / 7) % first.size()]);
    return name;
}

} // namespace RealNames
