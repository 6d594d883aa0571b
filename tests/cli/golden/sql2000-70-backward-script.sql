if (@@trancount = 0) begin transaction
go

setuser
go

use [shop]
go

setuser
go


drop procedure [dbo].[NumProc]
go

exec sp_unbindrule '[Customers].[Status]'
go

exec sp_unbindrule '[Orders].[State]'
go

drop rule [dbo].[r_status]
go


select 
  [OrderID],
  [OrderNo],
  [Qty]
into [_TmpTable_3]
from [dbo].[OrderLines]
go

alter table [dbo].[Orders]
  drop constraint [FK_Orders_Customers]
go

drop table [bob].[Customers]
go

alter table [dbo].[OrderLines]
  drop constraint [FK_Lines_Orders]
go

drop table [dbo].[OrderLines]
go

create table [dbo].[OrderLines] (
  [OrderID] [int] not null,
  [OrderNo] [int] not null,
  [Qty] [int] null
) on [ARCHIVE]
go

create rule r_status as @s in ('A', 'B', 'C')
go

insert into [dbo].[OrderLines] (
  [OrderID],
  [OrderNo],
  [Qty]
)
select
  [OrderID],
  [OrderNo],
  Convert([int], [Qty])
from _TmpTable_3
go

exec sp_bindrule '[r_status]', '[Customers].[Status]'
go

exec sp_bindrule '[r_status]', '[Orders].[State]'
go

alter table [dbo].[OrderLines]  add
  constraint [FK_Lines_Orders] foreign key
  (
    [OrderNo],
    [OrderID]
  ) references [dbo].[Orders] (
    [OrderNo],
    [OrderID]
  )
go

alter table [dbo].[Orders]  with nocheck add
  constraint [FK_Orders_Customers] foreign key
  (
    [CustomerID]
  ) references [dbo].[Customers] (
    [CustomerID]
  )
  on delete cascade
go

drop table [_TmpTable_3]
go

while (@@trancount > 0) commit
go

