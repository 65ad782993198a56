*---
14600 15154 rest Rutledge Pizza
749 W 8th Ave, 47301 (Downtown)
Phone 555-5080
*---
15654 15569 rest Richmond Steakhouse
333 S Bridge St, 47301 (Downtown)
Phone 555-4490
*---
16345 14034 rest Preston Steakhouse
532 N State St, 47301 (Downtown)
Phone 555-8781
Closed Mondays
*---
15344 15015 rest Acorn Noodle House
14 S Market St, 47301 (Downtown)
Phone 555-8491
*---
16169 16137 rest The Poplar Table
133 E 13th Ave, 47301 (Downtown)
Phone 555-6659
*---
24712 18461 rest Dover Noodle House
4406 E River Rd, 47311 (Brookside)
Phone 555-3007
Closed Mondays
Steaks and seafood
Breakfast served all day
Seats 80, patio in summer
*---
20268 13614 rest Willow Bistro
2184 E Central Ave, 47305 (Eastwood)
Phone 555-3574
Live music Friday nights
*---
17513 11412 rest Jasmine Grill
790 E Northern Blvd, 47302 (Northgate)
Phone 555-3317
Seats 80, patio in summer
Take-out and delivery
Open daily 7 am - 10 pm
Breakfast served all day
*---
16440 15551 rest Dover's Diner
269 E 10th Ave, 47301 (Downtown)
Phone 555-6297
Breakfast served all day
Open daily 7 am - 10 pm
Take-out and delivery
*---
17017 14536 rest Cherry Bistro
557 E 5th Ave, 47301 (Downtown)
Phone 555-4240
*---
23650 12481 rest Merritt Grill
3873 E Northern Blvd, 47304 (Lakeview)
Phone 555-7491
Breakfast served all day
Take-out and delivery
*---
20056 17996 rest Chandler Steakhouse
2085 E River Rd, 47306 (Meadows)
Phone 555-3294
Family style, children's menu
*---
16361 15648 rest The Talbot Table
230 E 11th Ave, 47301 (Downtown)
Phone 555-8656
*---
15562 15262 rest Oxford Bistro
268 W 9th Ave, 47301 (Downtown)
Phone 555-5959
Steaks and seafood
Breakfast served all day
*---
 9279 14370 rest Talbot Bakery Cafe
3408 W Central Ave, 47309 (Hillcrest)
Phone 555-1188
Steaks and seafood
Take-out and delivery
Breakfast served all day
*---
16552 14247 rest Hawk Bakery Cafe
426 N Union St, 47301 (Downtown)
Phone 555-7955
Seats 80, patio in summer
Open daily 7 am - 10 pm
*---
15140 14198 rest Barlow Pizza
450 N Church St, 47301 (Downtown)
Phone 555-8020
Open daily 7 am - 10 pm
*---
15755 14585 rest Cafe Bellflower
256 N Bridge St, 47301 (Downtown)
Phone 555-8295
Family style, children's menu
*---
14828 15061 rest Tilden Pizza
636 W 8th Ave, 47301 (Downtown)
Phone 555-6858
*---
17049 14145 rest Sapphire Bistro
573 E 3rd Ave, 47301 (Downtown)
Phone 555-8210
Closed Mondays
Seats 80, patio in summer
Steaks and seafood
*---
21222 13691 rest Cafe Ledge
2661 E Central Ave, 47305 (Eastwood)
Phone 555-3818
Open daily 7 am - 10 pm
*---
10704 14509 rest Lancaster Pizza
2696 W Central Ave, 47309 (Hillcrest)
Phone 555-5470
Steaks and seafood
Breakfast served all day
Family style, children's menu
Take-out and delivery
*---
13100 14846 rest Buckeye Bakery Cafe
1501 W Central Ave, 47301 (Downtown)
Phone 555-6150
Steaks and seafood
Live music Friday nights
Take-out and delivery
*---
15547 14152 rest Gideon Tavern
472 N Court St, 47301 (Downtown)
Phone 555-1544
