*---
 9835 12671 schl Mill School
10 Mill Lane, 12345 Testville
Open Mo-Fr 08:00-16:00
*---
18465 17602 shop Cafe Creme
Open Tu-Su 07:00-18:00
*---
13534 15136 muse Museum of Local History and I
*---
24630 20068 hosp St Luke Hospital
5 High Street
*---
25862 14397 fire Fire Station 1
*---
20931 12671 park Green Park
*---
14767 10452 park North Meadow
