*---
 1800  2400 res Elm Court
12 Elm St
Open daily
