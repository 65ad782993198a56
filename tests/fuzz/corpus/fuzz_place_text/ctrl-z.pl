*---
 10 20 a b
text
*---
 30 40 c d
